#pragma once

#include <string>

#include "toolkit/controls/control.h"
#include "toolkit/screen/win32/win32_api.h"
#include "toolkit/win32/win32_peer_context.h"

namespace tk::win32 {

// A windowed control realised as a window: bounds, visibility, enabling, cursor and hints are
// common; each kind adds its own aspects and messages.
class WindowPeer : public Peer {
public:
    WindowPeer(WinControl& control, PeerContext context);
    ~WindowPeer() override;
    WindowPeer(const WindowPeer&) = delete;
    WindowPeer& operator=(const WindowPeer&) = delete;

    [[nodiscard]] HWND Hwnd() const { return hwnd_; }
    [[nodiscard]] static WindowPeer* FromHwnd(HWND hwnd);

    void Changed(Aspect aspect) override;
    void Invalidate(const Rect& area) override;

    // A notification the parent received from this window (WM_HSCROLL, WM_COMMAND, WM_CTLCOLOR...).
    virtual bool Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // The screen pixels per logical pixel this window is drawn at: its form's, which its monitor's
    // resolution gives.
    [[nodiscard]] virtual double Ratio() const;
    // Lays the window out again at its form's new ratio: its place, its font, its pixels.
    virtual void Rescale();

protected:
    // Takes over a window made by the subclass; `native` windows keep their own procedure for
    // what this class does not handle.
    void Attach(HWND hwnd, bool native);
    void PushAll();
    virtual void Apply(Aspect aspect);
    // The messages of this window; returns false to leave one to the default handling.
    virtual bool Message(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    [[nodiscard]] LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) const;
    // The pointer's cursor over this window; `standard` shows for the default cursor, or the
    // window's own when null.
    bool SetPointerCursor(HCURSOR standard);
    // Passes the window's mouse messages to the model; false for other messages.
    bool ForwardMouse(UINT message, WPARAM wParam, LPARAM lParam);
    // The logical point of the control over its client pixel `pixel`.
    [[nodiscard]] Point LogicalAt(POINT pixel) const;
    // Shows the cursor of what lies under the pointer now, if it is over this window.
    void RefreshCursor();

    WinControl& control_;
    PeerContext context_;

private:
    friend LRESULT CALLBACK WindowProcedure(HWND, UINT, WPARAM, LPARAM);
    bool Common(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Focus arrivals and Tab of a control with a tab stop; true when the message is done with.
    bool Focus(UINT message, WPARAM wParam);
    void UpdateHint(Point p);

    HWND hwnd_ = nullptr;
    WNDPROC native_ = nullptr;
    bool tracking_ = false;
    // The buttons pressed on this window and not released since (MK_ flags): they alone hold the
    // pointer's capture.
    WPARAM pressed_ = 0;
    bool clickFocus_ = false;  // the focus is arriving with a left press on this control
    std::wstring hint_;
    HCURSOR standardCursor_ = nullptr;
};

// The Shift, Ctrl and Alt keys held now.
[[nodiscard]] ShiftState KeyShift();

// The procedure of every window of ours, and of the native controls once attached.
LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The window classes of forms and of plain windowed controls, registered once.
inline constexpr const wchar_t* kFormClass = L"HuewickForm";
inline constexpr const wchar_t* kSurfaceClass = L"HuewickSurface";
void RegisterWindowClasses(HINSTANCE instance);

}  // namespace tk::win32
