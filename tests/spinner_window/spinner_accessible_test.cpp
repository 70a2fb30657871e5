// The class-made spinner as screen readers find it: MSAA through
// AccessibleObjectFromWindow and WinEvents, UI Automation through
// uiautomationcore's node functions, on the dialog from the template.
#include <gtest/gtest.h>

#include <oleacc.h>
#include <wrl/client.h>

#include <string>
#include <vector>

#include "tests/spinner_window/spinner_dialog.h"
#include "tests/win32_accessible/msaa_client.h"
#include "tolvane/spinner_window.h"

namespace tolvane::testing {
namespace {

// The value changes a WinEvent hook in this process sees for one window.
std::vector<HWND>& ValueChanges() {
  static std::vector<HWND> seen;
  return seen;
}

void CALLBACK RecordValueChange(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD,
                                DWORD) {
  if (object == OBJID_CLIENT && child == CHILDID_SELF) ValueChanges().push_back(hwnd);
}

class SpinnerAccessibleTest : public ::testing::Test {
 protected:
  SpinnerAccessibleTest() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    dialog.Show();
  }
  ~SpinnerAccessibleTest() override { CoUninitialize(); }

  Microsoft::WRL::ComPtr<IAccessible> Client() const {
    Microsoft::WRL::ComPtr<IAccessible> object;
    EXPECT_EQ(ClientObject(dialog.Spinner(), object), S_OK);
    return object;
  }
  std::wstring AccessibleValue() const {
    BSTR text = nullptr;
    EXPECT_EQ(Client()->get_accValue(Self(), &text), S_OK);
    return Take(text);
  }

  SpinnerDialog dialog;
};

TEST_F(SpinnerAccessibleTest, ASpinButtonNamedByItsLabelWithItsValue) {
  const auto client = Client();
  ASSERT_TRUE(client);
  VARIANT role;
  ASSERT_EQ(client->get_accRole(Self(), &role), S_OK);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_SPINBUTTON);
  BSTR text = nullptr;
  ASSERT_EQ(client->get_accName(Self(), &text), S_OK);
  EXPECT_EQ(Take(text), L"Value:");
  EXPECT_EQ(AccessibleValue(), L"0");
  ASSERT_EQ(client->get_accKeyboardShortcut(Self(), &text), S_OK);
  EXPECT_EQ(Take(text), L"Alt+V");
  VARIANT state;
  ASSERT_EQ(client->get_accState(Self(), &state), S_OK);
  EXPECT_TRUE(state.lVal & STATE_SYSTEM_FOCUSABLE);
}

TEST_F(SpinnerAccessibleTest, TheValueIsTheSpinnersWhoeverSetsIt) {
  dialog.Send(TSM_SETRANGE32, static_cast<WPARAM>(-20), 20);
  dialog.Send(TSM_SETPOS32, 0, -15);
  EXPECT_EQ(AccessibleValue(), L"-15") << "the value itself, not its distance from Min";
  SetFocus(dialog.Text());
  dialog.PressKey(VK_DOWN);
  EXPECT_EQ(AccessibleValue(), L"-14");
  dialog.ClickArrow(/*top=*/true);
  EXPECT_EQ(AccessibleValue(), L"-15");
}

TEST_F(SpinnerAccessibleTest, TheScrollBarInsideReadsTheSpinnersValueNotItsDistanceFromMin) {
  dialog.Send(TSM_SETRANGE32, static_cast<WPARAM>(-20), 20);
  dialog.Send(TSM_SETPOS32, 0, -15);
  Microsoft::WRL::ComPtr<IAccessible> bar;
  ASSERT_EQ(ClientObject(dialog.Bar(), bar), S_OK);
  VARIANT role;
  ASSERT_EQ(bar->get_accRole(Self(), &role), S_OK);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_SCROLLBAR);
  BSTR text = nullptr;
  ASSERT_EQ(bar->get_accValue(Self(), &text), S_OK);
  EXPECT_EQ(Take(text), L"-15") << "the native position is 5";
  ASSERT_EQ(bar->get_accName(Self(), &text), S_OK);
  EXPECT_EQ(Take(text), L"Value:");
  long x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(bar->accLocation(&x, &y, &w, &h, Self()), S_OK);
  RECT r;
  GetWindowRect(dialog.Bar(), &r);
  EXPECT_EQ((std::vector<long>{x, y, w, h}),
            (std::vector<long>{r.left, r.top, r.right - r.left, r.bottom - r.top}));
}

TEST_F(SpinnerAccessibleTest, AScreenReaderReadingTheValueLeavesTheTypedTextAlone) {
  dialog.Send(TSM_SETINCREMENT, 5);
  SetFocus(dialog.Text());
  dialog.Type("3");
  EXPECT_EQ(AccessibleValue(), L"5") << "the value held, snapped up to the step";
  EXPECT_EQ(dialog.SpinnerText(), L"3") << "a read of Value would have rewritten it";
}

TEST_F(SpinnerAccessibleTest, EveryChangeOfTheValueIsAWinEvent) {
  ValueChanges().clear();
  HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
                      &RecordValueChange, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  dialog.Send(TSM_SETPOS32, 0, 4);
  SetFocus(dialog.Text());
  dialog.PressKey(VK_DOWN);
  dialog.Send(TSM_SETPOS32, 0, 5);  // no change, no event
  dialog.Settle();
  UnhookWinEvent(hook);
  std::vector<HWND> ours;
  for (HWND hwnd : ValueChanges()) {
    if (hwnd == dialog.Spinner()) ours.push_back(hwnd);
  }
  EXPECT_EQ(ours.size(), 2u);
}

TEST_F(SpinnerAccessibleTest, MsaaSetsTheValueAsTheSetMessageDoes) {
  BSTR text = SysAllocString(L"120");
  EXPECT_EQ(Client()->put_accValue(Self(), text), S_OK);
  SysFreeString(text);
  EXPECT_EQ(dialog.Value(), 120);
  ASSERT_FALSE(dialog.notices.empty());
  EXPECT_EQ(dialog.notices.back().newValue, 120) << "the parent hears of it";
  text = SysAllocString(L"-1");
  EXPECT_EQ(Client()->put_accValue(Self(), text), E_INVALIDARG);
  SysFreeString(text);
  EXPECT_EQ(dialog.Value(), 120);
}

// A screen reader's thread, in an apartment of its own, reading the spinner.
struct ReaderThread {
  HWND spinner = nullptr;
  HRESULT found = E_FAIL;
  std::wstring value;
  long role = 0;

  static DWORD WINAPI Run(LPVOID self) {
    auto& reader = *static_cast<ReaderThread*>(self);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Microsoft::WRL::ComPtr<IAccessible> object;
    reader.found = ClientObject(reader.spinner, object);
    if (object) {
      BSTR text = nullptr;
      if (object->get_accValue(Self(), &text) == S_OK) reader.value = Take(text);
      VARIANT role;
      if (object->get_accRole(Self(), &role) == S_OK) reader.role = role.lVal;
    }
    object.Reset();
    CoUninitialize();
    return 0;
  }
};

TEST(SpinnerAccessibleHost, AScreenReaderInAnotherApartmentReadsThroughTheMessageLoop) {
  // The host is a plain Win32 program that calls no COM itself. (Wine's
  // input method support puts every GUI thread in an apartment anyway, so
  // the case of a thread with none is left to Windows.)
  SpinnerDialog dialog;
  dialog.Show();
  dialog.Send(TSM_SETPOS32, 0, 42);
  ReaderThread reader;
  reader.spinner = dialog.Spinner();
  HANDLE thread = CreateThread(nullptr, 0, &ReaderThread::Run, &reader, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  // The window thread answers the reader's calls from its message loop.
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, 10000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "the reader never finished";
  CloseHandle(thread);
  EXPECT_EQ(reader.found, S_OK);
  EXPECT_EQ(reader.value, L"42");
  EXPECT_EQ(reader.role, ROLE_SYSTEM_SPINBUTTON);
}

// UiaNodeFromHandle and UiaGetPropertyValue, looked up at run time.
using UiaNode = struct UiaNodeHandle*;
TEST_F(SpinnerAccessibleTest, UiAutomationSeesASpinnerAndItsScrollBar) {
  HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
  const auto find = [&](const char* name) {
    return core ? reinterpret_cast<void*>(GetProcAddress(core, name)) : nullptr;
  };
  const auto fromHandle =
      reinterpret_cast<HRESULT(WINAPI*)(HWND, UiaNode*)>(find("UiaNodeFromHandle"));
  const auto property =
      reinterpret_cast<HRESULT(WINAPI*)(UiaNode, int, VARIANT*)>(find("UiaGetPropertyValue"));
  const auto release = reinterpret_cast<BOOL(WINAPI*)(UiaNode)>(find("UiaNodeRelease"));
  if (!fromHandle || !property || !release) GTEST_SKIP() << "no UI Automation here";
  UiaNode node = nullptr;
  ASSERT_EQ(fromHandle(dialog.Spinner(), &node), S_OK);
  constexpr int kControlType = 30003;  // UIA_ControlTypePropertyId
  constexpr int kName = 30005;         // UIA_NamePropertyId
  VARIANT v;
  VariantInit(&v);
  ASSERT_EQ(property(node, kControlType, &v), S_OK);
  EXPECT_EQ(v.lVal, 50016) << "UIA_SpinnerControlTypeId";
  VariantInit(&v);
  ASSERT_EQ(property(node, kName, &v), S_OK);
  ASSERT_EQ(v.vt, VT_BSTR);
  EXPECT_EQ(Take(v.bstrVal), L"Value:");
  release(node);

  // The scroll bar inside is a scroll bar of the spinner's, named alike.
  ASSERT_EQ(fromHandle(dialog.Bar(), &node), S_OK);
  VariantInit(&v);
  ASSERT_EQ(property(node, kControlType, &v), S_OK);
  EXPECT_EQ(v.lVal, 50014) << "UIA_ScrollBarControlTypeId";
  VariantInit(&v);
  ASSERT_EQ(property(node, kName, &v), S_OK);
  ASSERT_EQ(v.vt, VT_BSTR);
  EXPECT_EQ(Take(v.bstrVal), L"Value:");
  release(node);
}

}  // namespace
}  // namespace tolvane::testing
