#include "designer/recent_colour_store.h"

#include <cstdio>
#include <utility>

#include "colour/recent_colours.h"
#include "colour/recent_colours_file.h"

namespace huewick {

RecentColourStore::RecentColourStore(std::optional<std::filesystem::path> file) : file_(std::move(file)) {}

void RecentColourStore::Load() {
    if (file_) colours_ = LoadRecentColours(*file_);
}

void RecentColourStore::Add(Channels colour) {
    colours_ = WithRecentColour(std::move(colours_), colour);
    Save();
}

void RecentColourStore::Clear() {
    colours_.clear();
    Save();
}

void RecentColourStore::Save() {
    if (file_ && SaveRecentColours(*file_, colours_)) return;
    if (saidUnsaved_) return;
    saidUnsaved_ = true;
    if (file_) {
        std::fprintf(stderr,
                     "huewick: cannot save the recent colours in %s; they are kept until the program ends\n",
                     file_->string().c_str());
    } else {
        std::fprintf(
            stderr,
            "huewick: no folder to keep the recent colours in; they are kept until the program ends\n");
    }
}

}  // namespace huewick
