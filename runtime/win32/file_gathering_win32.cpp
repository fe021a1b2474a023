#include "runtime/file_gathering.h"

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <optional>
#include <string>
#include <vector>

#include "release_facts.h"
#include "runtime/win32/unique_handle.h"
#include "runtime/win32/utf16.h"

// The gatherer is the process that created a mutex of the session whose name holds the user's
// SID (Wine 8 lets a second process create a pipe's "first" instance too); the files come to it
// through a named pipe. It answers each path with one byte once it holds the path, so that a
// process which gets no answer knows that its file was not taken and tries again. Pipe names are
// machine-wide, so the pipe's name holds the session too; only the user may open either, and a
// process hands its file only to a pipe that the user owns.

namespace {

// The longest path that Windows has, in UTF-16 bytes: a longer message is not a path.
constexpr DWORD kLongestPathBytes = 32767 * sizeof(wchar_t);
// A gatherer that runs answers within milliseconds; this bounds each wait for one that does not.
constexpr DWORD kExchangeWaitMs = 2000;
constexpr char kTakenAnswer = 'T';

// The TOKEN_USER of the process, empty when the system does not give it.
std::vector<BYTE> CurrentUser() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    const UniqueHandle owned(token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size)) {
        return {};
    }
    return user;
}

PSID SidOf(const std::vector<BYTE>& user) {
    return reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid;
}

// The user's SID as text, empty when the system does not give it.
std::wstring SidText(const std::vector<BYTE>& user) {
    LPWSTR text = nullptr;
    if (user.empty() || !ConvertSidToStringSidW(SidOf(user), &text)) {
        return {};
    }
    std::wstring result(text);
    LocalFree(text);
    return result;
}

std::wstring PipeName(const std::wstring& sid) {
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    return L"\\\\.\\pipe\\" QUILMAR_CONTEXT_MENU_NAME L".menu-choice." + sid + L"." +
           std::to_wstring(session);
}

std::wstring MutexName(const std::wstring& sid) {
    return L"Local\\" QUILMAR_CONTEXT_MENU_NAME L".menu-choice." + sid;
}

// Owned by the user, who alone has access.
class UserOnlyDescriptor {
  public:
    explicit UserOnlyDescriptor(const std::wstring& sid) {
        const std::wstring text = L"O:" + sid + L"D:P(A;;GA;;;" + sid + L")";
        ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1,
                                                             &descriptor_, nullptr);
    }
    UserOnlyDescriptor(const UserOnlyDescriptor&) = delete;
    UserOnlyDescriptor& operator=(const UserOnlyDescriptor&) = delete;
    ~UserOnlyDescriptor() { LocalFree(descriptor_); }
    PSECURITY_DESCRIPTOR get() const { return descriptor_; }

  private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
};

// Reads and writes with a time limit: each waits at most so long and is cancelled then.
class TimedIo {
  public:
    TimedIo() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

    // Whether the operation that the call started succeeded in time; bytes its count.
    bool Finished(HANDLE handle, BOOL started, DWORD milliseconds, DWORD* bytes) {
        if (!started && GetLastError() != ERROR_IO_PENDING) {
            return false;
        }
        if (!started && WaitForSingleObject(event_.get(), milliseconds) != WAIT_OBJECT_0) {
            CancelIoEx(handle, &overlapped_);
        }
        // After a cancel this waits for it: the operation may have finished just before.
        return GetOverlappedResult(handle, &overlapped_, bytes, TRUE) != FALSE;
    }

    OVERLAPPED* Next() {
        ResetEvent(event_.get());
        overlapped_ = OVERLAPPED{};
        overlapped_.hEvent = event_.get();
        return &overlapped_;
    }

    bool Read(HANDLE handle, void* buffer, DWORD size, DWORD milliseconds, DWORD* bytes) {
        const BOOL started = ReadFile(handle, buffer, size, nullptr, Next());
        return Finished(handle, started, milliseconds, bytes);
    }

    bool Write(HANDLE handle, const void* data, DWORD size, DWORD milliseconds) {
        const BOOL started = WriteFile(handle, data, size, nullptr, Next());
        DWORD written = 0;
        return Finished(handle, started, milliseconds, &written) && written == size;
    }

  private:
    UniqueHandle event_;
    OVERLAPPED overlapped_{};
};

struct Gathering {
    std::wstring name;
    std::wstring sid;
    // The instance that waits for the next process; INVALID_HANDLE_VALUE when none could be made.
    UniqueHandle listening;
    TimedIo io;
    // Declared last, so that it goes first: a process that comes then gathers itself, rather
    // than find a gatherer whose pipe is gone.
    UniqueHandle mutex;
};

std::optional<Gathering> gathering;

HANDLE CreateInstance(const Gathering& place) {
    UserOnlyDescriptor descriptor(place.sid);
    if (descriptor.get() == nullptr) {
        return INVALID_HANDLE_VALUE;
    }
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.get(), FALSE};
    return CreateNamedPipeW(
        place.name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
        PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
        PIPE_UNLIMITED_INSTANCES, sizeof kTakenAnswer, kLongestPathBytes, 0, &attributes);
}

// Whether a process connected to the listening instance within the time.
bool Connected(Gathering& place, DWORD milliseconds) {
    const HANDLE pipe = place.listening.get();
    if (pipe == INVALID_HANDLE_VALUE) {
        return false;
    }
    const BOOL started = ConnectNamedPipe(pipe, place.io.Next());
    if (!started && GetLastError() == ERROR_PIPE_CONNECTED) {
        return true;
    }
    DWORD unused = 0;
    return place.io.Finished(pipe, started, milliseconds, &unused);
}

// The path that the connected process sends, or nullopt when it sends none that can be one.
std::optional<std::string> ReceivedPath(TimedIo& io, HANDLE pipe) {
    std::wstring path(kLongestPathBytes / sizeof(wchar_t), L'\0');
    DWORD bytes = 0;
    if (!io.Read(pipe, path.data(), kLongestPathBytes, kExchangeWaitMs, &bytes) || bytes == 0 ||
        bytes % sizeof(wchar_t) != 0) {
        return std::nullopt;
    }
    path.resize(bytes / sizeof(wchar_t));
    if (path.find(L'\0') != std::wstring::npos) {
        return std::nullopt;
    }
    return ToUtf8(path);
}

// Takes the file of the process that connected: answers it, then waits for it to close its end,
// since data that it has not read yet would be dropped with the instance.
std::optional<std::string> TakeFile(TimedIo& io, HANDLE pipe) {
    std::optional<std::string> path = ReceivedPath(io, pipe);
    if (!path || !io.Write(pipe, &kTakenAnswer, sizeof kTakenAnswer, kExchangeWaitMs)) {
        return std::nullopt;
    }
    char rest = 0;
    DWORD bytes = 0;
    io.Read(pipe, &rest, sizeof rest, kExchangeWaitMs, &bytes);
    return path;
}

bool OwnedBy(HANDLE pipe, PSID user) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(pipe, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                        nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    const bool owned = EqualSid(owner, user) != FALSE;
    LocalFree(descriptor);
    return owned;
}

}  // namespace

GatheringStart StartGathering() {
    const std::vector<BYTE> user = CurrentUser();
    const std::wstring sid = SidText(user);
    if (sid.empty()) {
        return GatheringStart::Unavailable;
    }
    Gathering place{PipeName(sid), sid, UniqueHandle(INVALID_HANDLE_VALUE), TimedIo(),
                    UniqueHandle(nullptr)};
    // The pipe first: whoever finds the mutex taken finds the pipe there too.
    place.listening = UniqueHandle(CreateInstance(place));
    const UserOnlyDescriptor descriptor(sid);
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.get(), FALSE};
    place.mutex = UniqueHandle(CreateMutexW(&attributes, FALSE, MutexName(sid).c_str()));
    const DWORD error = GetLastError();
    // Another user's mutex of that name denies access: it is not this user's gatherer, but no
    // gathering of this user's can be had either.
    if (place.mutex.get() == nullptr || place.listening.get() == INVALID_HANDLE_VALUE) {
        return GatheringStart::Unavailable;
    }
    if (error == ERROR_ALREADY_EXISTS) {
        return GatheringStart::HeldByAnother;
    }
    gathering.emplace(std::move(place));
    return GatheringStart::Gathering;
}

std::optional<std::string> AwaitHandedFile(std::int32_t milliseconds) {
    if (!gathering) {
        return std::nullopt;
    }
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (ULONGLONG now = GetTickCount64(); now <= end; now = GetTickCount64()) {
        if (!Connected(*gathering, static_cast<DWORD>(end - now))) {
            return std::nullopt;
        }
        // The next process connects to a new instance meanwhile, while this one is served.
        const UniqueHandle connected(std::move(gathering->listening));
        gathering->listening = UniqueHandle(CreateInstance(*gathering));
        if (std::optional<std::string> path = TakeFile(gathering->io, connected.get())) {
            return path;
        }
    }
    return std::nullopt;
}

void EndGathering() {
    gathering.reset();
}

HandOver HandToGatherer(const std::string& path) {
    const std::vector<BYTE> user = CurrentUser();
    const std::wstring sid = SidText(user);
    if (sid.empty()) {
        return HandOver::NotTaken;
    }
    const std::wstring name = PipeName(sid);
    // Identification only: the gatherer cannot act as this process.
    const UniqueHandle pipe(CreateFileW(
        name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
        FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
    if (pipe.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_PIPE_BUSY) {
            WaitNamedPipeW(name.c_str(), kExchangeWaitMs);
        }
        return error == ERROR_FILE_NOT_FOUND ? HandOver::NoGatherer : HandOver::NotTaken;
    }
    if (!OwnedBy(pipe.get(), SidOf(user))) {
        return HandOver::NotTaken;
    }
    DWORD mode = PIPE_READMODE_MESSAGE;
    SetNamedPipeHandleState(pipe.get(), &mode, nullptr, nullptr);
    const std::wstring wide = ToWide(path);
    TimedIo io;
    char answer = 0;
    DWORD bytes = 0;
    const bool answered =
        io.Write(pipe.get(), wide.data(), static_cast<DWORD>(wide.size() * sizeof(wchar_t)),
                 kExchangeWaitMs) &&
        io.Read(pipe.get(), &answer, sizeof answer, kExchangeWaitMs, &bytes);
    return answered && bytes == 1 && answer == kTakenAnswer ? HandOver::Taken : HandOver::NotTaken;
}
