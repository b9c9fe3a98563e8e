#include "soak_run.h"

#include <vector>

#include "crash_note.h"
#include "event_generator.h"
#include "player.h"
#include "replay_source.h"
#include "shrink.h"

namespace huewick::soak {

namespace {

constexpr int kShortestProgram = 100;  // events started outside a modal window, per program
constexpr int kLongestProgram = 800;
constexpr int kShrinkTries = 4000;

// A seed for each program of a run, well spread even for neighbouring run seeds (SplitMix64).
[[nodiscard]] std::uint64_t ProgramSeed(std::uint64_t seed, int program) {
    std::uint64_t z = seed + static_cast<std::uint64_t>(program + 1) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// How the sequence fails when replayed on a fresh program, if it does.
[[nodiscard]] std::optional<Failure> Replay(const std::vector<Event>& events) {
    Player player;
    ReplaySource source(events);
    return player.Play(source);
}

// The seed, the program, the rule broken and the shortest sequence, one event a line, as a fresh
// program replaying it shows them.
[[nodiscard]] std::string Report(std::uint64_t seed, int program, std::size_t played,
                                 const std::vector<Event>& shortest) {
    Player player;
    ReplaySource source(shortest);
    const std::optional<Failure> failure = player.Play(source);
    const Broken broken = failure ? failure->broken : Broken{"?", "the shortest sequence no longer fails"};
    std::string text = "soak seed " + std::to_string(seed) + " (HUEWICK_SOAK_SEED=" + std::to_string(seed) +
                       " repeats the run), program " + std::to_string(program) + ": rule \"" + broken.check +
                       "\" broken after " + std::to_string(played) + " events:\n    " + broken.detail +
                       "\nshortest sequence (" + std::to_string(shortest.size()) +
                       " events, on a fresh program):\n";
    for (std::size_t i = 0; i < shortest.size(); ++i)
        text += "  " + std::to_string(i + 1) + ". " + Describe(shortest[i], player.Map()) + "\n";
    if (player.Ended()) text += "(the last event ended the program through its Exit button)\n";
    return text;
}

}  // namespace

SoakReport RunSoak(std::uint64_t seed, long events) {
    InstallCrashNote();
    SoakReport report;
    for (int program = 0; report.events < events; ++program) {
        NoteProgram(seed, program);
        const std::uint64_t programSeed = ProgramSeed(seed, program);
        const int length =
            kShortestProgram + static_cast<int>(programSeed % (kLongestProgram - kShortestProgram + 1));
        std::optional<Failure> failure;
        std::vector<Event> played;
        {  // one program at a time: the replays below start their own
            Player player;
            EventGenerator generator(programSeed, length);
            failure = player.Play(generator);
            played = player.Played();
            if (player.Ended()) ++report.exits;
        }
        ++report.programs;
        report.events += static_cast<long>(played.size());
        if (!failure) continue;
        const std::string check = failure->broken.check;
        const std::vector<Event> shortest = Shrink(
            played,
            [&](const std::vector<Event>& candidate) {
                const std::optional<Failure> again = Replay(candidate);
                return again && again->broken.check == check;
            },
            kShrinkTries);
        report.failure = Report(seed, program, played.size(), shortest);
        break;
    }
    return report;
}

}  // namespace huewick::soak
