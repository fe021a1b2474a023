#pragma once

#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
  public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    // The path of a file in the folder (Windows form, UTF-8).
    std::string Path(const std::string& name) const;

    // Writes a file in the folder and returns its path.
    std::string Write(const std::string& name, const std::string& content) const;

  private:
    std::string folder_;
};
