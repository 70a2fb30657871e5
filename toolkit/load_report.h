#pragma once

#include <string>
#include <vector>

#include "toolkit/property_bag.h"

namespace tk {

// The steps of a control's load that failed, for a host that asks
// (Container::LoadProperties with a report). The user still sees the one
// warning the control shows; this says which entries were bad and why.
using LoadReport = std::vector<LoadFailure>;

// Hands a host's bag to a control's load and keeps what the control
// reports of it, each stored value that failed described beside its error.
class ReportingPropertyBag final : public PropertyBag {
 public:
  ReportingPropertyBag(PropertyBag& bag, LoadReport& report) : bag_(bag), report_(report) {}

  PropertyValue ReadProperty(std::string_view name, const PropertyValue& defaultValue) override {
    return bag_.ReadProperty(name, defaultValue);
  }
  void WriteProperty(std::string_view name, const PropertyValue& value,
                     const PropertyValue& defaultValue) override {
    bag_.WriteProperty(name, value, defaultValue);
  }
  bool VisitNames(const NameVisitor& visit) override { return bag_.VisitNames(visit); }
  void LoadFailed(LoadFailure failure) override;

 private:
  PropertyBag& bag_;
  LoadReport& report_;
};

}  // namespace tk
