#pragma once

#include <ole2.h>

#include <functional>
#include <string_view>

#include "toolkit/win32/windows_api.h"

namespace tk::win32 {

// COM objects go through Release, never a delete of an interface pointer:
// their interfaces have no virtual destructors.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif
// The OLE drop target of a window that takes dropped text: it offers a copy
// while accepts() says the window takes input and the data holds text, and
// hands a drop's text and screen point to drop, which says whether it kept
// anything. Detach() ends both calls for good. What drop throws is kept
// as a window procedure of ours keeps it (procedure_boundary.h).
class DropTarget final : public IDropTarget {
 public:
  using AcceptsFunction = std::function<bool()>;
  using DropFunction = std::function<bool(std::wstring_view text, POINT screen)>;

  DropTarget(AcceptsFunction accepts, DropFunction drop)
      : accepts_(std::move(accepts)), drop_(std::move(drop)) {}
  DropTarget(const DropTarget&) = delete;
  DropTarget& operator=(const DropTarget&) = delete;

  void Detach();

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IDropTarget
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at,
                                      DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override;

 private:
  ~DropTarget() = default;
  // The effect to offer for an allowed set of effects.
  DWORD Offer(DWORD allowed) const;

  ULONG references_ = 1;
  AcceptsFunction accepts_;
  DropFunction drop_;
  bool hasText_ = false;  // the data being dragged now holds text
};
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// Registers target for hwnd's drops until RevokeDragDrop. A thread that has
// not joined OLE joins it here, as a GUI thread that takes drops must; one
// that cannot (a multithreaded apartment) takes no drops: false.
bool RegisterDropTarget(HWND hwnd, DropTarget& target);

}  // namespace tk::win32
