#pragma once

#include <string>

// A symbolic link named name in folder to the folder target, for the time of a test. Wine 8
// makes none itself (CreateSymbolicLinkW does nothing) but shows a Unix one as Windows shows a
// link, so there ln makes it and rm removes it, before the folder's removal would follow it.
class FolderLink {
  public:
    FolderLink(const std::string& folder, const std::string& name, const std::string& target);
    FolderLink(const FolderLink&) = delete;
    FolderLink& operator=(const FolderLink&) = delete;
    ~FolderLink();

    bool Made() const { return made_; }

  private:
    std::wstring UnixPath() const;

    std::string path_;
    std::wstring unixFolder_;
    bool made_ = false;
};
