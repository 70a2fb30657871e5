#include "toolkit/lifeline.h"

namespace tk {

Lifeline::~Lifeline() {
  while (watches_ != nullptr) watches_->Detach();
}

}  // namespace tk
