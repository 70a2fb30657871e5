#include "toolkit/lifeline.h"

namespace tk {

Lifeline::~Lifeline() {
  while (watches_ != nullptr) watches_->Detach();
}

// Out of line: a compiler that sees a stack Watch linked into a longer-lived
// Lifeline cannot tell that its destructor unlinks it.
Watch::Watch(const Lifeline& life) noexcept : life_(&const_cast<Lifeline&>(life)) {
  next_ = life_->watches_;
  if (next_ != nullptr) next_->previous_ = this;
  life_->watches_ = this;
}

}  // namespace tk
