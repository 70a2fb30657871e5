#include "toolkit/win32/drop_target.h"

#include <string>

#include "toolkit/win32/procedure_boundary.h"

namespace tk::win32 {

namespace {

FORMATETC TextFormat() { return {CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

bool HoldsText(IDataObject* data) {
  FORMATETC format = TextFormat();
  return data != nullptr && data->QueryGetData(&format) == S_OK;
}

std::wstring TextOf(IDataObject* data) {
  FORMATETC format = TextFormat();
  STGMEDIUM medium{};
  if (data == nullptr || FAILED(data->GetData(&format, &medium))) return {};
  std::wstring text;
  if (medium.tymed == TYMED_HGLOBAL) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(medium.hGlobal))) {
      // Bounded by the block, whether or not the text ends in a null.
      const std::size_t most = GlobalSize(medium.hGlobal) / sizeof(wchar_t);
      std::size_t length = 0;
      while (length < most && chars[length] != L'\0') ++length;
      text.assign(chars, length);
      GlobalUnlock(medium.hGlobal);
    }
  }
  ReleaseStgMedium(&medium);
  return text;
}

}  // namespace

void DropTarget::Detach() {
  accepts_ = nullptr;
  drop_ = nullptr;
}

HRESULT DropTarget::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (riid == __uuidof(IUnknown) || riid == __uuidof(IDropTarget)) {
    *object = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG DropTarget::AddRef() { return ++references_; }

ULONG DropTarget::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

DWORD DropTarget::Offer(DWORD allowed) const {
  // Always a copy: had the filter left characters out, a move would lose
  // them at the source.
  const bool takes = hasText_ && accepts_ && accepts_() && (allowed & DROPEFFECT_COPY);
  return takes ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

HRESULT DropTarget::DragEnter(IDataObject* data, DWORD /*keys*/, POINTL /*at*/, DWORD* effect) {
  if (!effect) return E_INVALIDARG;
  hasText_ = HoldsText(data);
  *effect = Offer(*effect);
  return S_OK;
}

HRESULT DropTarget::DragOver(DWORD /*keys*/, POINTL /*at*/, DWORD* effect) {
  if (!effect) return E_INVALIDARG;
  *effect = Offer(*effect);
  return S_OK;
}

HRESULT DropTarget::DragLeave() {
  hasText_ = false;
  return S_OK;
}

HRESULT DropTarget::Drop(IDataObject* data, DWORD /*keys*/, POINTL at, DWORD* effect) {
  if (!effect) return E_INVALIDARG;
  hasText_ = HoldsText(data);
  const DWORD offered = Offer(*effect);
  hasText_ = false;
  *effect = DROPEFFECT_NONE;
  if (offered == DROPEFFECT_NONE) return S_OK;
  // OLE's frames are below, as a window procedure's are: what a handler
  // throws is kept for the message loop and the drop takes nothing.
  Guarded([&] {
    // The handler may end the window, and with it this target's callbacks.
    const DropFunction drop = drop_;
    if (drop(TextOf(data), POINT{at.x, at.y})) *effect = DROPEFFECT_COPY;
    return LRESULT{0};
  });
  return S_OK;
}

bool RegisterDropTarget(HWND hwnd, DropTarget& target) {
  HRESULT result = RegisterDragDrop(hwnd, &target);
  if (result == E_OUTOFMEMORY || result == CO_E_NOTINITIALIZED) {
    if (FAILED(OleInitialize(nullptr))) return false;
    result = RegisterDragDrop(hwnd, &target);
  }
  return SUCCEEDED(result);
}

}  // namespace tk::win32
