// The accessible objects of a spinner window, read back as clients read
// them: MSAA through AccessibleObjectFromWindow and WinEvents, UI Automation
// through uiautomationcore's node functions. The window here is a stand-in
// with a label before it, so these run without the spinner's window class.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adapters/win32/accessible.h"
#include "adapters/win32/accessible_msaa.h"
#include "adapters/win32/accessible_uia.h"
#include "tests/win32_accessible/msaa_client.h"

namespace tolvane::win32 {
namespace {

struct FakeSpinner final : AccessibleSource {
  HWND Window() const override { return hwnd; }
  HWND ScrollBarWindow() const override { return hwnd; }
  tk::Int16 Value() const override { return value; }
  tk::Int16 Min() const override { return min; }
  tk::Int16 Max() const override { return max; }
  tk::Int16 Increment() const override { return increment; }
  bool SetValue(int wanted) override {
    if (wanted < min || wanted > max) return false;
    value = static_cast<tk::Int16>(wanted);
    return true;
  }

  HWND hwnd = nullptr;
  tk::Int16 value = -5;
  tk::Int16 min = -10;
  tk::Int16 max = 100;
  tk::Int16 increment = 5;
};

constexpr wchar_t kStandInClass[] = L"TolvaneAccessibleStandIn";

// The stand-in's procedure: WM_GETOBJECT goes to the accessibility object
// held in GWLP_USERDATA, as the spinner's window does it.
LRESULT CALLBACK StandInProc(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam) {
  auto* accessibility =
      reinterpret_cast<SpinnerAccessibility*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (accessibility && id == WM_GETOBJECT) {
    bool answered = false;
    const LRESULT result = accessibility->GetObject(wParam, lParam, answered);
    if (answered) return result;
  }
  if (accessibility && id == WM_DESTROY) accessibility->WindowDestroying();
  return DefWindowProcW(hwnd, id, wParam, lParam);
}

void RegisterStandIn() {
  static const ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &StandInProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kStandInClass;
    return RegisterClassExW(&wc);
  }();
  (void)atom;
}

using testing::ClientObject;
using testing::Self;
using testing::Take;

// A top-level window holding the label "&Value:" and the stand-in after it.
class AccessibleTest : public ::testing::Test {
 protected:
  AccessibleTest() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    RegisterStandIn();
    top = CreateWindowExW(0, L"STATIC", L"Accessible", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                          300, 120, nullptr, nullptr, nullptr, nullptr);
    label = CreateWindowExW(0, L"STATIC", L"&Value:", WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, top,
                            nullptr, nullptr, nullptr);
    fake.hwnd = CreateWindowExW(0, kStandInClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 80, 10,
                                90, 24, top, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    accessibility = std::make_unique<SpinnerAccessibility>(fake);
    SetWindowLongPtrW(fake.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(accessibility.get()));
  }
  ~AccessibleTest() override {
    if (IsWindow(top)) DestroyWindow(top);
    accessibility.reset();
    CoUninitialize();
  }

  Microsoft::WRL::ComPtr<IAccessible> Client() const {
    Microsoft::WRL::ComPtr<IAccessible> object;
    EXPECT_EQ(ClientObject(fake.hwnd, object), S_OK);
    return object;
  }

  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

  FakeSpinner fake;
  HWND top = nullptr;
  HWND label = nullptr;
  std::unique_ptr<SpinnerAccessibility> accessibility;
};

TEST_F(AccessibleTest, MsaaSeesASpinButtonNamedByItsLabelWithTheValueAsText) {
  const auto client = Client();
  ASSERT_TRUE(client);
  VARIANT role;
  ASSERT_EQ(client->get_accRole(Self(), &role), S_OK);
  EXPECT_EQ(role.vt, VT_I4);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_SPINBUTTON);

  BSTR text = nullptr;
  ASSERT_EQ(client->get_accName(Self(), &text), S_OK);
  EXPECT_EQ(Take(text), L"Value:");
  ASSERT_EQ(client->get_accValue(Self(), &text), S_OK);
  EXPECT_EQ(Take(text), L"-5");
  ASSERT_EQ(client->get_accKeyboardShortcut(Self(), &text), S_OK);
  EXPECT_EQ(Take(text), L"Alt+V");

  long children = -1;
  EXPECT_EQ(client->get_accChildCount(&children), S_OK);
  EXPECT_EQ(children, 0);
  long x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(client->accLocation(&x, &y, &w, &h, Self()), S_OK);
  RECT r;
  GetWindowRect(fake.hwnd, &r);
  EXPECT_EQ((std::vector<long>{x, y, w, h}),
            (std::vector<long>{r.left, r.top, r.right - r.left, r.bottom - r.top}));
  VARIANT hit;
  EXPECT_EQ(client->accHitTest(r.left + 1, r.top + 1, &hit), S_OK);
  EXPECT_EQ(hit.lVal, CHILDID_SELF);
  EXPECT_EQ(client->accHitTest(r.right + 5, r.top, &hit), S_FALSE);

  Microsoft::WRL::ComPtr<IDispatch> parent;
  EXPECT_EQ(client->get_accParent(parent.GetAddressOf()), S_OK);
  EXPECT_TRUE(parent) << "the window's frame object";
}

TEST_F(AccessibleTest, TheStateFollowsTheWindow) {
  const auto client = Client();
  VARIANT state;
  ASSERT_EQ(client->get_accState(Self(), &state), S_OK);
  EXPECT_EQ(state.lVal & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE),
            STATE_SYSTEM_FOCUSABLE);
  EnableWindow(fake.hwnd, FALSE);
  ASSERT_EQ(client->get_accState(Self(), &state), S_OK);
  EXPECT_TRUE(state.lVal & STATE_SYSTEM_UNAVAILABLE);
  ShowWindow(fake.hwnd, SW_HIDE);
  ASSERT_EQ(client->get_accState(Self(), &state), S_OK);
  EXPECT_TRUE(state.lVal & STATE_SYSTEM_INVISIBLE);
}

TEST_F(AccessibleTest, MsaaSetsWholeNumbersTheSpinnerAccepts) {
  const auto client = Client();
  struct Case {
    const wchar_t* text;
    HRESULT result;
    tk::Int16 value;
  };
  for (const Case& c :
       {Case{L"12", S_OK, 12}, Case{L"-10", S_OK, -10}, Case{L"7x", E_INVALIDARG, -10},
        Case{L"", E_INVALIDARG, -10}, Case{L"101", E_INVALIDARG, -10}}) {
    BSTR text = SysAllocString(c.text);
    EXPECT_EQ(client->put_accValue(Self(), text), c.result) << std::wstring(c.text).size();
    SysFreeString(text);
    EXPECT_EQ(fake.value, c.value);
  }
}

TEST_F(AccessibleTest, AChildIdOtherThanSelfIsInvalid) {
  const auto client = Client();
  VARIANT other = Self();
  other.lVal = 1;
  BSTR text = nullptr;
  EXPECT_EQ(client->get_accName(other, &text), E_INVALIDARG);
  EXPECT_EQ(text, nullptr);
}

// The WinEvents a hook in this process sees.
std::vector<std::vector<LONG>>& Seen() {
  static std::vector<std::vector<LONG>> seen;
  return seen;
}

void CALLBACK Record(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  Seen().push_back({static_cast<LONG>(event), static_cast<LONG>(reinterpret_cast<INT_PTR>(hwnd)),
                    object, child});
}

TEST_F(AccessibleTest, AValueChangeAndFocusComeAsWinEventsForTheClientObject) {
  Seen().clear();
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr,
                                       &Record, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  accessibility->ValueChanged(-5, 0);
  accessibility->FocusEntered();
  Pump();
  UnhookWinEvent(hook);
  const auto hwnd = static_cast<LONG>(reinterpret_cast<INT_PTR>(fake.hwnd));
  std::vector<std::vector<LONG>> ours;
  for (const auto& event : Seen()) {
    if (event[1] == hwnd) ours.push_back(event);
  }
  EXPECT_EQ(ours, (std::vector<std::vector<LONG>>{
                      {EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF},
                      {EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, CHILDID_SELF}}));
}

TEST_F(AccessibleTest, AClientHoldingTheObjectPastTheWindowGetsDisconnected) {
  const auto client = Client();
  DestroyWindow(top);
  accessibility.reset();
  BSTR text = nullptr;
  EXPECT_EQ(client->get_accValue(Self(), &text), RPC_E_DISCONNECTED);
  VARIANT role;
  EXPECT_EQ(client->get_accRole(Self(), &role), RPC_E_DISCONNECTED);
}

// uiautomationcore's client functions, looked up as the control does.
using UiaNode = struct UiaNodeHandle*;
struct UiaClient {
  using NodeFromHandle = HRESULT(WINAPI*)(HWND, UiaNode*);
  using GetProperty = HRESULT(WINAPI*)(UiaNode, PROPERTYID, VARIANT*);
  using NodeRelease = BOOL(WINAPI*)(UiaNode);
  HMODULE module = LoadLibraryW(L"uiautomationcore.dll");
  NodeFromHandle nodeFromHandle = Find<NodeFromHandle>("UiaNodeFromHandle");
  GetProperty getProperty = Find<GetProperty>("UiaGetPropertyValue");
  NodeRelease release = Find<NodeRelease>("UiaNodeRelease");

  template <class F>
  F Find(const char* name) const {
    return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
  }
  bool Available() const { return nodeFromHandle && getProperty && release; }
};

TEST_F(AccessibleTest, UiAutomationSeesASpinnerNamedByItsLabel) {
  const UiaClient uia;
  if (!uia.Available() || !UiaCore::Get().Available()) GTEST_SKIP() << "no UI Automation here";
  UiaNode node = nullptr;
  ASSERT_EQ(uia.nodeFromHandle(fake.hwnd, &node), S_OK);
  const auto property = [&](PROPERTYID id) {
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(uia.getProperty(node, id, &v), S_OK) << id;
    return v;
  };
  VARIANT type = property(UIA_ControlTypePropertyId);
  EXPECT_EQ(type.vt, VT_I4);
  EXPECT_EQ(type.lVal, kUiaSpinnerControlTypeId);
  VARIANT name = property(UIA_NamePropertyId);
  ASSERT_EQ(name.vt, VT_BSTR);
  EXPECT_EQ(Take(name.bstrVal), L"Value:");
  uia.release(node);
}

TEST_F(AccessibleTest, TheRangeValuePatternReadsAndSetsTheSpinner) {
  // The provider itself, as UI Automation calls it on the window's thread:
  // Wine's core (8.0) reads no pattern through its client functions yet.
  Microsoft::WRL::ComPtr<UiaSpinner> provider;
  provider.Attach(new UiaSpinner(fake, AccessiblePart::Spinner));
  Microsoft::WRL::ComPtr<IUnknown> pattern;
  ASSERT_EQ(provider->GetPatternProvider(UIA_RangeValuePatternId, pattern.GetAddressOf()), S_OK);
  Microsoft::WRL::ComPtr<IRangeValueProvider> range;
  ASSERT_EQ(pattern.As(&range), S_OK);
  double value = 0, min = 0, max = 0, small = 0;
  range->get_Value(&value);
  range->get_Minimum(&min);
  range->get_Maximum(&max);
  range->get_SmallChange(&small);
  EXPECT_EQ((std::vector<double>{value, min, max, small}), (std::vector<double>{-5, -10, 100, 5}));
  EXPECT_EQ(range->SetValue(40), S_OK);
  EXPECT_EQ(fake.value, 40);
  EXPECT_EQ(range->SetValue(2.5), E_INVALIDARG);
  EXPECT_EQ(range->SetValue(1e9), E_INVALIDARG);
  EXPECT_EQ(fake.value, 40);
  EnableWindow(fake.hwnd, FALSE);
  BOOL readOnly = FALSE;
  range->get_IsReadOnly(&readOnly);
  EXPECT_TRUE(readOnly);
  EXPECT_NE(range->SetValue(10), S_OK);
  provider->Disconnect();
  EXPECT_NE(range->get_Value(&value), S_OK);
}

}  // namespace
}  // namespace tolvane::win32
