#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "spinner/tolvane.h"
#include "toolkit/property_bag.h"
#include "toolkit/toolkit.h"
#include "toolkit/window.h"

namespace tolvane::demo {

// A window described as data, the same for every backend.
struct ButtonControl {
  std::string name;
  tk::ButtonSettings settings;
};

struct LabelControl {
  std::string name;
  tk::LabelSettings settings;
};

struct SpinnerControl {
  std::string name;
  tk::ContainerSettings settings;
  // The stored set as the host keeps it: the spinner's entries beside the
  // host's own.
  std::vector<tk::MemoryPropertyBag::Entry> storedSet;
};

using ControlDescription = std::variant<ButtonControl, SpinnerControl, LabelControl>;

struct FormDescription {
  std::string name;
  tk::WindowSettings window;
  std::vector<ControlDescription> controls;  // in creation order
};

// The demonstration window.
const FormDescription& Form1Description();

// A window built from its description. It owns the window and the spinners
// on it; the spinners go first, while their containers still exist.
class LoadedForm {
 public:
  // Creates the window and its controls in order and loads each stored set.
  LoadedForm(tk::Toolkit& toolkit, const FormDescription& description);

  // The window itself.
  tk::Window& Window() const { return *window_; }
  // The control of that name; throws std::out_of_range when there is none.
  tk::Button& Button(const std::string& name) const;
  tk::Label& Label(const std::string& name) const;
  Tolvane& Spinner(const std::string& name) const;

 private:
  template <class Control>
  static Control& Find(const std::vector<std::pair<std::string, Control*>>& controls,
                       const std::string& name);

  std::unique_ptr<tk::Window> window_;
  std::vector<std::unique_ptr<Tolvane>> spinners_;
  std::vector<std::pair<std::string, tk::Button*>> buttons_;
  std::vector<std::pair<std::string, tk::Label*>> labels_;
  std::vector<std::pair<std::string, Tolvane*>> spinnerNames_;
};

// Form1 built on a toolkit with its one handler wired; not yet shown.
LoadedForm LoadForm1(tk::Toolkit& toolkit);

// The program: shows Form1 and runs until it is unloaded.
int RunDemo(tk::Toolkit& toolkit);

}  // namespace tolvane::demo
