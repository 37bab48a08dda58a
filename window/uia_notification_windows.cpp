#include "uia_notification_windows.h"

#include <QWidget>

// windows.h first: the others build on its types.
#include <windows.h>
// (a blank line keeps the order)
#include <oleauto.h>
#include <uiautomationcore.h>

namespace minaseria {
namespace {

// From UIAutomationCoreApi.h of Windows 10 1709 (MinGW's headers have neither).
constexpr int kActionCompleted = 2;  // NotificationKind_ActionCompleted
constexpr int kImportantAll = 0;     // NotificationProcessing_ImportantAll
constexpr int kMostRecent = 3;       // NotificationProcessing_MostRecent

using RaiseNotificationEvent = HRESULT(WINAPI*)(IRawElementProviderSimple* element, int kind,
                                                int processing, BSTR text, BSTR activity);
using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND window, IRawElementProviderSimple** element);

struct UiaCore {
  RaiseNotificationEvent raiseNotification = nullptr;
  HostProviderFromHwnd hostProvider = nullptr;
};

// Looked up at run time in the system's own library, the one Qt's bridge loads: a program that
// imported the notification would not start where it is missing.
const UiaCore& Core() {
  static const UiaCore core = [] {
    UiaCore found;
    HMODULE library =
        LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library == nullptr) return found;
    found.raiseNotification = reinterpret_cast<RaiseNotificationEvent>(
        reinterpret_cast<void*>(GetProcAddress(library, "UiaRaiseNotificationEvent")));
    found.hostProvider = reinterpret_cast<HostProviderFromHwnd>(
        reinterpret_cast<void*>(GetProcAddress(library, "UiaHostProviderFromHwnd")));
    return found;
  }();
  return core;
}

}  // namespace

// The kind is ActionCompleted: each announcement tells what the player's key or action did.
// Each activity has its processing. A move's news (a tile chosen, a placement, a miss, the
// number stepped, the answer shown or hidden) is MostRecent: a reader that has not spoken it yet
// when the next key's news comes speaks only the newer, which says the game as it now is. The
// end of an attempt and a fresh one are ImportantAll, under their own activity: a quick next key
// neither drops them nor is dropped by them.
void RaiseUiaNotification(QWidget* window, const QString& text, SpokenPriority priority) {
  const UiaCore& core = Core();
  if (core.raiseNotification == nullptr || core.hostProvider == nullptr) return;
  IRawElementProviderSimple* element = nullptr;
  const auto handle = reinterpret_cast<HWND>(window->winId());
  if (FAILED(core.hostProvider(handle, &element)) || element == nullptr) return;
  const bool every = priority == SpokenPriority::Every;
  BSTR words = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()),
                                 static_cast<UINT>(text.size()));
  BSTR activity = SysAllocString(every ? L"minaseria-attempt" : L"minaseria-move");
  core.raiseNotification(element, kActionCompleted, every ? kImportantAll : kMostRecent, words,
                         activity);
  SysFreeString(activity);
  SysFreeString(words);
  element->Release();
}

}  // namespace minaseria
