// The entry of the "Live" window's library, which the program loads when the
// window first opens.

#include "online/chat_form.h"
#include "online/live_window.h"

extern "C" Q_DECL_EXPORT void VanteroShowLiveWindow(QWidget* opener) {
    ShowChatForm(opener);
}
