#include "toolkit/win32/procedure_boundary.h"

#include <string>

#include "toolkit/win32/retire.h"

namespace tk::win32 {

namespace {

int procedures = 0;
std::exception_ptr escaped;

std::exception_ptr TakeEscaped() noexcept {
  if (procedures > 0 || !escaped) return nullptr;
  return std::exchange(escaped, nullptr);
}

}  // namespace

ProcedureScope::ProcedureScope() noexcept { ++procedures; }

ProcedureScope::~ProcedureScope() {
  if (--procedures == 0) ProceduresReturned();
}

bool InsideProcedure() noexcept { return procedures > 0; }

void KeepEscaped(std::exception_ptr exception) noexcept {
  if (!escaped) escaped = std::move(exception);
}

void RethrowEscaped() {
  if (std::exception_ptr exception = TakeEscaped()) std::rethrow_exception(exception);
}

void ReportEscaped() noexcept {
  const std::exception_ptr exception = TakeEscaped();
  if (!exception) return;
  std::string text = "Tolvane: an exception left a handler: ";
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    text += e.what();
  } catch (...) {
    text += "(not a std::exception)";
  }
  text += "\n";
  OutputDebugStringA(text.c_str());
}

}  // namespace tk::win32
