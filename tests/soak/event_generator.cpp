#include "event_generator.h"

#include <algorithm>
#include <array>

#include "designer/main_window.h"
#include "info/info_window.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/dispatch.h"

namespace huewick::soak {

namespace {

struct Weight {
    EventKind kind;
    int weight;
};

constexpr std::array kFreeWeights{
    Weight{EventKind::Press, 18},      Weight{EventKind::Move, 30},    Weight{EventKind::Release, 14},
    Weight{EventKind::Scroll, 8},      Weight{EventKind::Key, 8},      Weight{EventKind::Tick, 8},
    Weight{EventKind::Activate, 3},    Weight{EventKind::Show, 2},     Weight{EventKind::CloseRequest, 1},
    Weight{EventKind::CaptionMove, 2}, Weight{EventKind::TypeMemo, 1},
};
constexpr std::array kModalWeights{
    Weight{EventKind::Press, 25},       Weight{EventKind::Move, 35}, Weight{EventKind::Release, 25},
    Weight{EventKind::Tick, 8},         Weight{EventKind::Key, 4},   Weight{EventKind::Activate, 2},
    Weight{EventKind::CloseRequest, 1},
};

constexpr int kMenuChoicePercent = 70;     // otherwise the menu is dismissed by the next event
constexpr int kCaptureAimPercent = 60;     // during a drag, most events aim at the dragged control
constexpr int kActivateFirstPercent = 80;  // a press on an inactive window usually activates it first
constexpr int kHeldReleasePercent = 70;    // a release during a drag is mostly of the held left button
constexpr int kExitButtonPercent = 10;     // the Exit button ends the program, so it is seldom aimed at
constexpr int kModalOnlyPercent = 75;      // while modal, most input aims at the modal window
constexpr int kMostModalEvents = 40;
constexpr int kInsidePercent = 80;
constexpr int kEdgeMargin = 4;   // "slightly outside" a control
constexpr int kDragMargin = 40;  // where a dragging pointer may wander
constexpr int kMostCaptionMove = 30;
constexpr int kConfirmPercent = 60;
// The arrows, Tab, Enter, Esc, Space, Page Up and Down, Delete, A and F1.
constexpr std::array kKeys{tk::vk::Left, tk::vk::Up, tk::vk::Right, tk::vk::Down, 9, 13, 27, 32, 33, 34, 46,
                           65,           112};
constexpr std::array kFontNames{"MS Sans Serif", "Arial", "Tahoma", "Courier New", "Times New Roman"};

// A kind drawn with the chances the weights give.
template <std::size_t N>
[[nodiscard]] EventKind PickKind(Dice& dice, const std::array<Weight, N>& weights) {
    int total = 0;
    for (const Weight& w : weights) total += w.weight;
    int roll = dice.Below(total);
    for (const Weight& w : weights) {
        if (roll < w.weight) return w.kind;
        roll -= w.weight;
    }
    return weights.back().kind;
}

// One of the items, each as likely; there must be one.
template <class T>
[[nodiscard]] const T& PickFrom(Dice& dice, const std::vector<T>& items) {
    return items[static_cast<std::size_t>(dice.Below(static_cast<int>(items.size())))];
}

// The windowed control that receives raw input for `c`: itself, or its parent.
[[nodiscard]] tk::WinControl& InputTarget(tk::Control& c) {
    return c.IsWindowed() ? static_cast<tk::WinControl&>(c) : *c.Parent();
}

// `p` of the control moved to the nearest point of its input target's client area.
[[nodiscard]] tk::Point KeepInsideTarget(tk::Control& c, tk::Point p) {
    if (c.IsWindowed()) return {std::clamp(p.x, 0, c.Width() - 1), std::clamp(p.y, 0, c.Height() - 1)};
    const tk::WinControl& target = *c.Parent();
    return {std::clamp(c.Left() + p.x, 0, target.Width() - 1) - c.Left(),
            std::clamp(c.Top() + p.y, 0, target.Height() - 1) - c.Top()};
}

}  // namespace

EventGenerator::EventGenerator(std::uint64_t seed, int events) : dice_(seed), left_(events) {}

std::optional<Event> EventGenerator::Next(const Player& player) {
    if (!queued_.empty()) {
        const Event next = queued_.front();
        queued_.pop_front();
        return next;
    }
    if (player.ModalForm()) return WhileModal(player);
    if (left_ <= 0) return std::nullopt;
    --left_;
    if (player.OpenPopup() && dice_.Percent(kMenuChoicePercent))
        if (auto choice = MenuChoice(player)) return choice;
    return Free(player);
}

std::optional<Event> EventGenerator::FontAnswer(const Player&) {
    Event answer = EventAt(EventKind::FontAnswer);
    if (!dice_.Percent(kConfirmPercent)) return answer;
    tk::Font font;
    font.name = kFontNames[static_cast<std::size_t>(dice_.Below(static_cast<int>(kFontNames.size())))];
    font.height = dice_.Between(6, 40);
    font.bold = dice_.Percent(50);
    font.italic = dice_.Percent(50);
    font.underline = dice_.Percent(50);
    font.strikeOut = dice_.Percent(50);
    font.colour = tk::Rgb(dice_.Below(256), dice_.Below(256), dice_.Below(256));
    font.charset = dice_.Percent(50) ? tk::Charset::EastEurope : tk::Charset::Default;
    answer.font = font;
    return answer;
}

Event EventGenerator::Free(const Player& player) {
    const EventKind kind = PickKind(dice_, kFreeWeights);
    std::optional<Event> event;
    switch (kind) {
        case EventKind::Press:
        case EventKind::Move:
        case EventKind::Release:
            event = Mouse(player, kind, nullptr);
            break;
        case EventKind::Scroll:
            event = Scroll(player);
            break;
        case EventKind::Key:
            event = Key(player);
            break;
        case EventKind::TypeMemo:
            event = TypeMemo(player);
            break;
        case EventKind::Activate:
        case EventKind::Show:
        case EventKind::CloseRequest:
        case EventKind::CaptionMove:
            event = WindowEvent(player, kind);
            break;
        default:
            break;
    }
    if (!event) event = Mouse(player, EventKind::Move, nullptr);
    return event.value_or(EventAt(EventKind::Tick));
}

Event EventGenerator::WhileModal(const Player& player) {
    if (player.ModalEvents() == 0) {
        modalBudget_ = dice_.Between(0, kMostModalEvents);
        closing_ = false;
    }
    // The Close button was clicked but the window is still up: let the script end.
    if (closing_) return EventAt(EventKind::EndModal);
    if (player.ModalEvents() >= modalBudget_) return CloseModal(player);
    const EventKind kind = PickKind(dice_, kModalWeights);
    std::optional<Event> event;
    switch (kind) {
        case EventKind::Press:
        case EventKind::Move:
        case EventKind::Release:
            event = Mouse(player, kind, dice_.Percent(kModalOnlyPercent) ? player.ModalForm() : nullptr);
            break;
        case EventKind::Key:
            event = Key(player);
            break;
        case EventKind::Activate:
        case EventKind::CloseRequest:
            event = WindowEvent(player, kind);
            break;
        default:
            break;
    }
    return event.value_or(EventAt(EventKind::Tick));
}

Event EventGenerator::CloseModal(const Player& player) {
    closing_ = true;
    const tk::Control& close = Form3->SpeedButton1;
    Event click = EventAt(EventKind::Press, player.Map().ControlIndex(&close));
    click.point = {close.Width() / 2, close.Height() / 2};
    Event release = click;
    release.kind = EventKind::Release;
    // A button still held from an earlier press would take the click.
    if (tk::CaptureControl()) queued_.push_back(release);
    queued_.push_back(click);
    queued_.push_back(release);
    const Event first = queued_.front();
    queued_.pop_front();
    return first;
}

std::optional<Event> EventGenerator::Mouse(const Player& player, EventKind kind, const tk::Form* only) {
    const ProgramMap& map = player.Map();
    tk::Control* capture = tk::CaptureControl();
    tk::Control* control = nullptr;
    if (capture && dice_.Percent(kCaptureAimPercent)) {
        control = capture;
    } else {
        std::vector<tk::Control*> showing;
        for (tk::Control* c : map.Controls()) {
            const tk::Form* form = c->OwnerForm();
            if (c->Showing() && InputTarget(*c).Showing() && (only == nullptr || form == only))
                showing.push_back(c);
        }
        if (showing.empty()) return std::nullopt;
        control = PickFrom(dice_, showing);
        if (control == &Form1->SpeedButton9 && !dice_.Percent(kExitButtonPercent))
            control = PickFrom(dice_, showing);
    }
    tk::Point point = Aim(*control, capture ? kDragMargin : kEdgeMargin);
    if (!capture) point = KeepInsideTarget(*control, point);
    Event event = EventAt(kind, map.ControlIndex(control));
    // While a drag holds the capture, the held left button is the one most often released.
    event.button = capture && kind == EventKind::Release && dice_.Percent(kHeldReleasePercent)
                       ? tk::MouseButton::Left
                       : AnyButton();
    event.shift = AnyShift();
    event.point = point;
    tk::Form* form = control->OwnerForm();
    if (kind == EventKind::Press && !capture && tk::App().ActiveForm() != form && player.Reachable(*form) &&
        dice_.Percent(kActivateFirstPercent)) {
        queued_.push_back(event);
        return EventAt(EventKind::Activate, map.FormIndex(form));
    }
    return event;
}

std::optional<Event> EventGenerator::Scroll(const Player& player) {
    const ProgramMap& map = player.Map();
    std::vector<const tk::ScrollBar*> bars;
    for (tk::Control* c : map.Controls())
        if (const auto* bar = dynamic_cast<const tk::ScrollBar*>(c); bar && c->Showing()) bars.push_back(bar);
    if (bars.empty()) return std::nullopt;
    const tk::ScrollBar& bar = *PickFrom(dice_, bars);
    const int step = dice_.Percent(50) ? bar.SmallChange() : bar.LargeChange();
    int position = bar.Position() + (dice_.Percent(50) ? step : -step);
    if (dice_.Percent(30)) position = dice_.Between(bar.Min(), bar.Max());
    if (dice_.Percent(5))
        position = dice_.Percent(50) ? bar.Min() - dice_.Between(1, 50) : bar.Max() + dice_.Between(1, 50);
    Event event = EventAt(EventKind::Scroll, map.ControlIndex(&bar));
    event.value = position;
    return event;
}

std::optional<Event> EventGenerator::Key(const Player& player) {
    const tk::Form* active = tk::App().ActiveForm();
    if (!active || !active->Visible()) return std::nullopt;
    Event event = EventAt(EventKind::Key, player.Map().FormIndex(active));
    event.shift = AnyShift();
    event.value = kKeys[static_cast<std::size_t>(dice_.Below(static_cast<int>(kKeys.size())))];
    return event;
}

std::optional<Event> EventGenerator::MenuChoice(const Player& player) {
    const ProgramMap& map = player.Map();
    std::vector<int> items;
    for (int i = 0; i < static_cast<int>(map.MenuItems().size()); ++i)
        if (map.MenuOf(i) == player.OpenPopup()) items.push_back(i);
    if (items.empty()) return std::nullopt;
    return EventAt(EventKind::Menu, PickFrom(dice_, items));
}

std::optional<Event> EventGenerator::WindowEvent(const Player& player, EventKind kind) {
    const ProgramMap& map = player.Map();
    std::vector<int> forms;
    for (int i = 0; i < static_cast<int>(map.Forms().size()); ++i) {
        const tk::Form& form = *map.Forms()[static_cast<std::size_t>(i)];
        switch (kind) {
            case EventKind::Show:  // as the toolbar shows them; hidden ones more often
                if (&form != Form3 && (!form.Visible() || dice_.Percent(30))) forms.push_back(i);
                break;
            case EventKind::CaptionMove:  // windows whose surface is a caption
                if (form.Visible() && player.Reachable(form) && form.OnHitTest) forms.push_back(i);
                break;
            default:
                if (form.Visible() && player.Reachable(form)) forms.push_back(i);
                break;
        }
    }
    if (forms.empty()) return std::nullopt;
    Event event = EventAt(kind, PickFrom(dice_, forms));
    if (kind == EventKind::CaptionMove)
        event.point = {dice_.Between(-kMostCaptionMove, kMostCaptionMove),
                       dice_.Between(-kMostCaptionMove, kMostCaptionMove)};
    return event;
}

std::optional<Event> EventGenerator::TypeMemo(const Player& player) {
    const tk::Control& memo = Form1->Memo1;
    if (!memo.Showing()) return std::nullopt;
    Event event = EventAt(EventKind::TypeMemo, player.Map().ControlIndex(&memo));
    event.value = dice_.Below(kMemoTexts);
    return event;
}

tk::Point EventGenerator::Aim(const tk::Control& control, int margin) {
    const int w = std::max(1, control.Width());
    const int h = std::max(1, control.Height());
    if (dice_.Percent(kInsidePercent)) return {dice_.Below(w), dice_.Below(h)};
    return {dice_.Between(-margin, w - 1 + margin), dice_.Between(-margin, h - 1 + margin)};
}

tk::ShiftState EventGenerator::AnyShift() {
    tk::ShiftState shift;
    shift.bits = static_cast<std::uint8_t>(dice_.Below(8));  // Shift, Alt and Ctrl in all combinations
    if (dice_.Percent(25))
        shift.bits = static_cast<std::uint8_t>(shift.bits | dice_.Below(8) << 3);  // held buttons
    return shift;
}

tk::MouseButton EventGenerator::AnyButton() {
    const int roll = dice_.Below(100);
    return roll < 55 ? tk::MouseButton::Left : roll < 85 ? tk::MouseButton::Right : tk::MouseButton::Middle;
}

}  // namespace huewick::soak
