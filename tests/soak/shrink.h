#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace huewick::soak {

// The shortest sequence found that still fails: chunks of halving size are dropped wherever the
// rest still fails, down to single items, until no single item can be dropped. `fails` is
// asked at most `tries` times; when they run out, the shortest failing sequence so far is kept.
template <class T, class Fails>
[[nodiscard]] std::vector<T> Shrink(std::vector<T> items, Fails&& fails, int tries) {
    std::size_t chunk = std::max<std::size_t>(1, items.size() / 2);
    while (tries > 0 && !items.empty()) {
        bool dropped = false;
        for (std::size_t start = 0; start < items.size() && tries > 0;) {
            std::vector<T> rest(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(start));
            rest.insert(rest.end(),
                        items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), start + chunk)),
                        items.end());
            --tries;
            if (fails(rest)) {
                items = std::move(rest);
                dropped = true;
            } else {
                start += chunk;
            }
        }
        if (chunk == 1 && !dropped) break;
        chunk = std::max<std::size_t>(1, chunk / 2);
    }
    return items;
}

}  // namespace huewick::soak
