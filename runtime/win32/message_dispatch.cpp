#include "runtime/win32/message_dispatch.h"

#include "runtime/win32/form/focus_keys.h"

namespace {

bool IsKeyMessage(const MSG& message) {
    return message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
}

}  // namespace

void DispatchLoopMessage(const MSG& message) {
    if (IsKeyMessage(message) && PreTranslateWindowKey(message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}
