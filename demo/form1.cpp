#include "demo/form1.h"

#include <cstdint>
#include <stdexcept>

namespace tolvane::demo {

namespace {

tk::FontRef StoredFont() {
  tk::Font font;
  font.Name = "MS Sans Serif";
  font.Size = 82500;  // 8.25 pt
  font.Weight = tk::Font::kNormalWeight;
  font.Charset = 0;
  return tk::MakeFont(font);
}

FormDescription BuildForm1() {
  FormDescription form;
  form.name = "Form1";
  form.window = {"Form1", 3480, 2115, true};
  form.controls.emplace_back(
      ButtonControl{"Command1", {"Close", {2220, 1560, 1110, 405}, 2, true, true}});
  form.controls.emplace_back(SpinnerControl{
      "Tolvane1",
      {{1260, 870, 1305, 315}, 1, true},
      {{"_extentx", std::int64_t{2302}}, {"_extenty", std::int64_t{556}}, {"font", StoredFont()}}});
  form.controls.emplace_back(LabelControl{"Label2", {"&Value:", {585, 930, 450, 195}, 0, true}});
  form.controls.emplace_back(LabelControl{
      "Label1",
      {"This spinner example is built only from the standard text box and scroll bar: no "
       "extra control files, no other vendors' controls.",
       {105, 135, 3120, 690},
       3,
       false,
       true}});
  return form;
}

void Command1_Click(tk::Window& form) { form.Unload(); }

}  // namespace

const FormDescription& Form1Description() {
  static const FormDescription form = BuildForm1();
  return form;
}

LoadedForm::LoadedForm(tk::Toolkit& toolkit, const FormDescription& description)
    : window_(toolkit.NewWindow(description.window)) {
  for (const ControlDescription& control : description.controls) {
    if (const auto* button = std::get_if<ButtonControl>(&control)) {
      buttons_.emplace_back(button->name, &window_->AddButton(button->settings));
    } else if (const auto* label = std::get_if<LabelControl>(&control)) {
      labels_.emplace_back(label->name, &window_->AddLabel(label->settings));
    } else if (const auto* spinner = std::get_if<SpinnerControl>(&control)) {
      tk::Container& host = window_->AddContainer(spinner->settings);
      spinners_.push_back(std::make_unique<Tolvane>(host));
      spinnerNames_.emplace_back(spinner->name, spinners_.back().get());
      tk::MemoryPropertyBag stored(spinner->storedSet);
      host.LoadProperties(stored);
    }
  }
}

template <class Control>
Control& LoadedForm::Find(const std::vector<std::pair<std::string, Control*>>& controls,
                          const std::string& name) {
  for (const auto& [controlName, control] : controls) {
    if (controlName == name) return *control;
  }
  throw std::out_of_range("no control named " + name);
}

tk::Button& LoadedForm::Button(const std::string& name) const { return Find(buttons_, name); }

tk::Label& LoadedForm::Label(const std::string& name) const { return Find(labels_, name); }

Tolvane& LoadedForm::Spinner(const std::string& name) const { return Find(spinnerNames_, name); }

LoadedForm LoadForm1(tk::Toolkit& toolkit) {
  LoadedForm form(toolkit, Form1Description());
  tk::Window& window = form.Window();
  form.Button("Command1").events.Click = [&window] { Command1_Click(window); };
  return form;
}

int RunDemo(tk::Toolkit& toolkit) {
  const LoadedForm form = LoadForm1(toolkit);
  form.Window().Show();
  return toolkit.Run();
}

}  // namespace tolvane::demo
