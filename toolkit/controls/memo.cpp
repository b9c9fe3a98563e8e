#include "toolkit/controls/memo.h"

namespace tk {

void Memo::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    NotifyPeer(Aspect::Text);
}

}  // namespace tk
