// A recording stand-in for Windows' UI Automation core (uiautomationcore.dll), for the tests
// under Wine, where no screen reader can listen. Put in a test prefix's system folder with a DLL
// override for that prefix, it takes the place of Wine's own, and the program's accessibility
// bridge (Qt's) loads it as it loads the real one. It answers that a client is listening, so the
// bridge sends its events, and logs what a screen reader would be told, a line each, in UTF-8:
//
//   root                                       a client asked for the window's element tree
//   focus NAME                                 the focus moved to the element named NAME
//   name NAME                                  an element's name changed to NAME
//   notification KIND PROCESSING ACTIVITY: TEXT  a notification, to be spoken as it is
//   property ID NAME / event ID NAME           anything else, with the element's name
//
// The test drives it through the window: a WM_GETOBJECT with the object id kCommandObjectId
// (uia_client.exe) makes the stand-in, on the program's own thread, carry out the commands of
// its command file, one a line, on the element tree it was given:
//
//   tree         logs every element, depth first: "element DEPTH ID NAME", ID its automation
//                id, which Qt makes of the object names ("Form1.Command1"), or "-"
//   invoke ID    invokes the first element whose automation id is ID or ends in ".ID", as a
//                screen reader's default action does
//   bounds ID    logs that element's rectangle on the screen as a screen reader reads it,
//                "bounds ID: LEFT,TOP WIDTHxHEIGHT" in device pixels, rounded to whole ones
//
// The log and the command file lie beside the stand-in (uia-standin.log, uia-standin.command).
// windows.h first: the others build on its types.
#include <windows.h>
// (a blank line keeps the order)
#include <ole2.h>
#include <uiautomationclient.h>
#include <uiautomationcore.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "uia_standin_protocol.h"

// The invoke pattern, as the UI Automation headers of Windows declare it (MinGW's have none).
// Outside the anonymous namespace: there the compiler, seeing no class of this file implement
// it, would take a call of Invoke for one that never happens.
struct IInvokeProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};

namespace {

enum NotificationKind : int {};
enum NotificationProcessing : int {};
constexpr EVENTID kFocusChangedEventId = 20005;  // UIA_AutomationFocusChangedEventId

const IID kInvokeProviderId = {
    0x54fcb24b, 0xe18e, 0x47a2, {0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2}};

HMODULE self = nullptr;
IRawElementProviderSimple* root = nullptr;

std::wstring BesideSelf(const wchar_t* file) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(self, path, MAX_PATH);
  std::wstring beside(path);
  beside.erase(beside.find_last_of(L"\\/") + 1);
  return beside + file;
}

std::string Utf8(const wchar_t* text, int length = -1) {
  if (text == nullptr) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
  if (length == -1 && !utf8.empty()) utf8.pop_back();  // the terminating zero
  return utf8;
}

// One line at a time, flushed at once: the test reads the log while the program runs.
void Log(const std::string& line) {
  FILE* log = _wfopen(BesideSelf(L"uia-standin.log").c_str(), L"ab");
  if (log == nullptr) return;
  std::fprintf(log, "%s\n", line.c_str());
  std::fclose(log);
}

std::string Text(const VARIANT& value) {
  return value.vt == VT_BSTR ? Utf8(value.bstrVal, static_cast<int>(SysStringLen(value.bstrVal)))
                             : std::string();
}

std::string Property(IRawElementProviderSimple* element, PROPERTYID id) {
  if (element == nullptr) return {};
  VARIANT value;
  VariantInit(&value);
  if (FAILED(element->GetPropertyValue(id, &value))) return {};
  std::string text = Text(value);
  VariantClear(&value);
  return text;
}

std::string NameOf(IRawElementProviderSimple* element) {
  return Property(element, UIA_NamePropertyId);
}

// The element's automation id, which Qt makes of the object names from the window down
// ("Form1.Command1"); "-" for none.
std::string IdOf(IRawElementProviderSimple* element) {
  const std::string id = Property(element, UIA_AutomationIdPropertyId);
  return id.empty() ? "-" : id;
}

// Whether `id` names the element: all of it, or its last part ("Command1", "Picture1(4)").
bool IdMatches(const std::string& id, const std::string& wanted) {
  return id == wanted || (id.size() > wanted.size() &&
                          id.compare(id.size() - wanted.size(), wanted.size(), wanted) == 0 &&
                          id[id.size() - wanted.size() - 1] == '.');
}

// The element's child or next sibling, or nullptr; the caller releases it.
IRawElementProviderFragment* Step(IRawElementProviderFragment* from, NavigateDirection way) {
  IRawElementProviderFragment* to = nullptr;
  if (FAILED(from->Navigate(way, &to))) return nullptr;
  return to;
}

IRawElementProviderSimple* Simple(IRawElementProviderFragment* fragment) {
  IRawElementProviderSimple* simple = nullptr;
  fragment->QueryInterface(IID_IRawElementProviderSimple, reinterpret_cast<void**>(&simple));
  return simple;
}

// Visits the tree below `fragment`, depth first, until `visit` returns true; true if it did.
template <typename Visit>
bool Walk(IRawElementProviderFragment* fragment, int depth, Visit& visit) {
  IRawElementProviderSimple* simple = Simple(fragment);
  const bool done = simple != nullptr && visit(simple, depth);
  if (simple != nullptr) simple->Release();
  if (done) return true;
  IRawElementProviderFragment* child = Step(fragment, NavigateDirection_FirstChild);
  while (child != nullptr) {
    const bool found = Walk(child, depth + 1, visit);
    IRawElementProviderFragment* next =
        found ? nullptr : Step(child, NavigateDirection_NextSibling);
    child->Release();
    if (found) return true;
    child = next;
  }
  return false;
}

template <typename Visit>
void WalkTree(Visit visit) {
  if (root == nullptr) return Log("error: no element tree yet");
  IRawElementProviderFragment* top = nullptr;
  if (FAILED(
          root->QueryInterface(IID_IRawElementProviderFragment, reinterpret_cast<void**>(&top)))) {
    return Log("error: the root is no fragment");
  }
  Walk(top, 0, visit);
  top->Release();
}

void LogTree() {
  WalkTree([](IRawElementProviderSimple* element, int depth) {
    Log("element " + std::to_string(depth) + " " + IdOf(element) + " " + NameOf(element));
    return false;
  });
  Log("end of tree");
}

void InvokeElement(const std::string& wanted) {
  bool invoked = false;
  WalkTree([&](IRawElementProviderSimple* element, int) {
    if (!IdMatches(IdOf(element), wanted)) return false;
    const std::string name = NameOf(element);
    IUnknown* pattern = nullptr;
    IInvokeProvider* invoke = nullptr;
    if (SUCCEEDED(element->GetPatternProvider(UIA_InvokePatternId, &pattern)) &&
        pattern != nullptr &&
        SUCCEEDED(pattern->QueryInterface(kInvokeProviderId, reinterpret_cast<void**>(&invoke)))) {
      const HRESULT result = invoke->Invoke();
      Log("invoked " + name +
          (SUCCEEDED(result) ? "" : " (failed: " + std::to_string(result) + ")"));
      invoke->Release();
      invoked = true;
    }
    if (pattern != nullptr) pattern->Release();
    return invoked;
  });
  if (!invoked) Log("error: nothing to invoke with the id " + wanted);
}

void LogBounds(const std::string& wanted) {
  const bool found = [&] {
    bool logged = false;
    WalkTree([&](IRawElementProviderSimple* element, int) {
      if (!IdMatches(IdOf(element), wanted)) return false;
      IRawElementProviderFragment* fragment = nullptr;
      UiaRect bounds{};
      if (SUCCEEDED(element->QueryInterface(IID_IRawElementProviderFragment,
                                            reinterpret_cast<void**>(&fragment))) &&
          SUCCEEDED(fragment->get_BoundingRectangle(&bounds))) {
        char line[128];
        std::snprintf(line, sizeof line, ": %.0f,%.0f %.0fx%.0f", bounds.left, bounds.top,
                      bounds.width, bounds.height);
        Log("bounds " + wanted + line);
        logged = true;
      }
      if (fragment != nullptr) fragment->Release();
      return logged;
    });
    return logged;
  }();
  if (!found) Log("error: no rectangle for the id " + wanted);
}

void RunCommand(const std::string& command) {
  if (command == "tree") return LogTree();
  if (command.rfind("invoke ", 0) == 0) return InvokeElement(command.substr(7));
  if (command.rfind("bounds ", 0) == 0) return LogBounds(command.substr(7));
  Log("error: unknown command " + command);
}

// The command file holds one command a line, carried out in order.
void RunCommands() {
  FILE* file = _wfopen(BesideSelf(L"uia-standin.command").c_str(), L"rb");
  if (file == nullptr) return Log("error: no command file");
  std::string line;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    if (c != '\n') {
      if (c != '\r') line += static_cast<char>(c);
      continue;
    }
    if (!line.empty()) RunCommand(line);
    line.clear();
  }
  std::fclose(file);
  if (!line.empty()) RunCommand(line);
}

// What the window's own element stands in for when a program asks for its host: enough to be
// named and to carry a notification.
class HostElement final : public IRawElementProviderSimple {
 public:
  explicit HostElement(HWND window) : window_(window) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (id != IID_IUnknown && id != IID_IRawElementProviderSimple) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = static_cast<IRawElementProviderSimple*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override {
    *options = ProviderOptions_ServerSideProvider;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown** pattern) override {
    *pattern = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID id, VARIANT* value) override {
    VariantInit(value);
    if (id != UIA_NamePropertyId) return S_OK;
    wchar_t title[256] = {};
    GetWindowTextW(window_, title, 256);
    value->vt = VT_BSTR;
    value->bstrVal = SysAllocString(title);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override {
    *host = nullptr;
    return S_OK;
  }

 private:
  HWND window_;
  LONG references_ = 1;
};

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  return TRUE;
}

BOOL WINAPI UiaClientsAreListening() {
  return TRUE;
}

LRESULT WINAPI UiaReturnRawElementProvider(HWND, WPARAM, LPARAM object,
                                           IRawElementProviderSimple* element) {
  if (element != nullptr && element != root) {
    element->AddRef();
    if (root != nullptr) root->Release();
    root = element;
  }
  if (object == kCommandObjectId) {
    RunCommands();
  } else if (object == kRootObjectId) {
    Log("root");
  }
  return 0;
}

HRESULT WINAPI UiaHostProviderFromHwnd(HWND window, IRawElementProviderSimple** host) {
  if (host == nullptr) return E_INVALIDARG;
  *host = new HostElement(window);
  return S_OK;
}

HRESULT WINAPI UiaRaiseAutomationEvent(IRawElementProviderSimple* element, EVENTID id) {
  if (id == kFocusChangedEventId) {
    Log("focus " + NameOf(element));
  } else {
    Log("event " + std::to_string(id) + " " + NameOf(element));
  }
  return S_OK;
}

HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple* element,
                                                      PROPERTYID id, VARIANT, VARIANT now) {
  if (id == UIA_NamePropertyId) {
    Log("name " + Text(now));
  } else {
    Log("property " + std::to_string(id) + " " + NameOf(element));
  }
  return S_OK;
}

HRESULT WINAPI UiaRaiseNotificationEvent(IRawElementProviderSimple*, NotificationKind kind,
                                         NotificationProcessing processing, BSTR text,
                                         BSTR activity) {
  Log("notification " + std::to_string(kind) + " " + std::to_string(processing) + " " +
      Utf8(activity, static_cast<int>(SysStringLen(activity))) + ": " +
      Utf8(text, static_cast<int>(SysStringLen(text))));
  return S_OK;
}

}  // extern "C"
