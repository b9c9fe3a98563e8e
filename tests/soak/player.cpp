#include "player.h"

#include "app/startup.h"
#include "designer/main_window.h"
#include "info/info_window.h"
#include "resources/resources.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/dispatch.h"

namespace huewick::soak {

namespace {

constexpr int kScreenWidth = 640;  // small, so that each opening of the picker copies little
constexpr int kScreenHeight = 480;
constexpr int kPixelsPerInch = 96;
constexpr tk::Point kPointerAtStart{400, 300};

// A screen whose every pixel differs from its neighbours, so picked colours vary.
[[nodiscard]] const tk::Bitmap& ScreenPicture() {
    static const tk::Bitmap picture = [] {
        tk::Bitmap b(kScreenWidth, kScreenHeight);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) b.SetPixel(x, y, tk::Rgb(x, y, x ^ y));
        return b;
    }();
    return picture;
}

// A font's face in quotes and its size.
[[nodiscard]] std::string FontName(const tk::Font& f) {
    return "\"" + f.name + "\" " + std::to_string(f.height);
}

}  // namespace

Player::Player() {
    backend_.screen = ScreenPicture();
    backend_.pixelsPerInch = kPixelsPerInch;
    backend_.pointer = kPointerAtStart;
    app_ = std::make_unique<tk::Application>(backend_, &resources::Find);
    CreateWindows(*app_);
    app_->Run();
    map_.emplace(*app_);
    monitor_.emplace(*map_);
    checks_.emplace(backend_, *monitor_);
    testTextFont_ = Form1->Memo1.GetFont();
    dialogFont_ = Form1->FontDialog1.GetFont();
}

Player::~Player() = default;

std::optional<Failure> Player::Play(EventSource& source) {
    source_ = &source;
    backend_.whileModal = [this](tk::Form& form) { PlayModal(form); };
    backend_.fontDialog = [this](const tk::Font& start) { return AnswerFontDialog(start); };
    if (auto broken = checks_->After(checks_->Take(), testTextFont_)) failure_ = Failure{*broken, 0};
    while (!failure_ && !Ended()) {
        const std::optional<Event> event = source.Next(*this);
        if (!event) break;
        Step(*event);
    }
    source_ = nullptr;
    return failure_;
}

bool Player::Reachable(const tk::Form& form) const { return modal_ == nullptr || modal_ == &form; }

tk::Control* Player::ControlAt(int index) const {
    const auto& controls = map_->Controls();
    return index >= 0 && index < static_cast<int>(controls.size()) ? controls[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

tk::Form* Player::FormAt(int index) const {
    const auto& forms = map_->Forms();
    return index >= 0 && index < static_cast<int>(forms.size()) ? forms[static_cast<std::size_t>(index)]
                                                                : nullptr;
}

void Player::Step(const Event& event) {
    played_.push_back(event);
    const std::size_t popups = backend_.popups.size();
    const ScreenChecks::Before before = checks_->Take();
    Apply(event);
    openPopup_ = backend_.popups.size() > popups ? backend_.popups.back().menu : nullptr;
    if (failure_) return;
    if (const auto& violation = monitor_->Violation())
        failure_ = Failure{{"re-entry", *violation}, played_.size()};
    else if (auto broken = checks_->After(before, testTextFont_, event.kind == EventKind::Tick))
        failure_ = Failure{*broken, played_.size()};
}

void Player::Apply(const Event& e) {
    tk::Form* form = FormAt(e.target);
    const bool reachable = form && form->Visible() && Reachable(*form);
    switch (e.kind) {
        case EventKind::Press:
        case EventKind::Move:
        case EventKind::Release:
            ApplyMouse(e);
            return;
        case EventKind::Key:
            if (reachable && tk::App().ActiveForm() == form) tk::KeyDown(*form, e.value, e.shift);
            return;
        case EventKind::Scroll:
            if (auto* bar = dynamic_cast<tk::ScrollBar*>(ControlAt(e.target));
                bar && bar->Showing() && Reachable(*bar->OwnerForm()))
                tk::ScrollBarMoved(*bar, e.value);
            return;
        case EventKind::TypeMemo:
            if (auto* memo = dynamic_cast<tk::Memo*>(ControlAt(e.target));
                memo && memo->Showing() && Reachable(*memo->OwnerForm()))
                tk::MemoTyped(*memo, MemoText(e.value));
            return;
        case EventKind::Tick:
            backend_.TickTimers();
            return;
        case EventKind::Menu:
            if (e.target >= 0 && e.target < static_cast<int>(map_->MenuItems().size()) &&
                openPopup_ == map_->MenuOf(e.target))
                tk::MenuChosen(*map_->MenuItems()[static_cast<std::size_t>(e.target)]);
            return;
        case EventKind::Activate:
            if (reachable) tk::Activated(*form);
            return;
        case EventKind::CloseRequest:
            if (reachable) tk::CloseRequested(*form);
            return;
        case EventKind::Show:
            // As the main window's toolbar shows them: never while a window is modal, and the Info
            // window only modally.
            if (form && form != Form3 && modal_ == nullptr) form->Show();
            return;
        case EventKind::CaptionMove:
            if (reachable && form->OnHitTest)
                tk::Moved(*form, {form->Left() + e.point.x, form->Top() + e.point.y});
            return;
        case EventKind::FontAnswer:  // only answers a dialog as it opens
        case EventKind::EndModal:    // only ends a modal script
            return;
    }
}

void Player::ApplyMouse(const Event& e) {
    tk::Control* control = ControlAt(e.target);
    if (!control) return;
    tk::WinControl& target =
        control->IsWindowed() ? static_cast<tk::WinControl&>(*control) : *control->Parent();
    const tk::Point p =
        control->IsWindowed() ? e.point : tk::Point{control->Left() + e.point.x, control->Top() + e.point.y};
    // Without a capture the window system reports the pointer only over a visible window.
    if (!tk::CaptureControl() && (!target.Showing() || !target.ClientRect().Contains(p))) return;
    backend_.pointer = target.ClientToScreen(p);
    switch (e.kind) {
        case EventKind::Press:
            tk::MouseDown(target, e.button, e.shift, p);
            return;
        case EventKind::Move:
            tk::MouseMove(target, e.shift, p);
            return;
        default:
            tk::MouseUp(target, e.button, e.shift, p);
            return;
    }
}

void Player::PlayModal(tk::Form& form) {
    const tk::Form* outer = modal_;
    const int outerEvents = modalEvents_;
    modal_ = &form;
    modalEvents_ = 0;
    while (!failure_ && form.Visible()) {
        const std::optional<Event> event = source_->Next(*this);
        if (!event) break;
        if (event->kind == EventKind::EndModal) {
            played_.push_back(*event);
            break;
        }
        ++modalEvents_;
        Step(*event);
    }
    modal_ = outer;
    modalEvents_ = outerEvents;
}

std::optional<tk::Font> Player::AnswerFontDialog(const tk::Font& start) {
    if (start != dialogFont_ && !failure_)
        failure_ = Failure{{"font dialog", "the font dialog opened with " + FontName(start) +
                                               ", not the last confirmed " + FontName(dialogFont_)},
                           played_.size()};
    const std::optional<Event> answer = source_->FontAnswer(*this);
    if (!answer) return std::nullopt;
    played_.push_back(*answer);
    if (answer->font) {
        dialogFont_ = *answer->font;
        testTextFont_ = *answer->font;
    }
    return answer->font;
}

}  // namespace huewick::soak
