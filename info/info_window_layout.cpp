// The Info window's layout, in the order of its layout table (pixels of a 96 dpi layout).
// Graphic controls are placed in stacking order: the white panel first, the labels on it.

#include "info/info_window.h"

namespace huewick {

namespace {

constexpr const char* kVersion = HUEWICK_VERSION;
constexpr const char* kAuthor = "Huewick developers, Czech Republic";
// The link captions are what the shell is handed: each stays a complete link.
constexpr const char* kMailLink = "mailto:huewick@example.org";
constexpr const char* kWebLink = "https://huewick.example.org/";

tk::Font WindowFont() {  // MS Sans Serif 8 pt
    return tk::Font{};
}

tk::Font CaptionFont() {
    tk::Font f = WindowFont();
    f.bold = true;
    return f;
}

tk::Font NameFont() {  // Arial Black 12 pt
    tk::Font f;
    f.name = "Arial Black";
    f.height = 16;
    f.charset = tk::Charset::EastEurope;
    return f;
}

tk::Font LinkFont() {
    tk::Font f = WindowFont();
    f.colour = tk::kBlue;
    f.underline = true;
    return f;
}

tk::Font CloseFont() {  // MS Sans Serif bold 10 pt, white on the black window
    tk::Font f;
    f.height = 13;
    f.bold = true;
    f.colour = tk::kWhite;
    return f;
}

void PlaceLabel(tk::Label& label, tk::WinControl& parent, int left, int top, const char* caption,
                const tk::Font& font) {
    label.SetParent(&parent);
    label.SetFont(font);
    label.SetBounds(left, top, label.Width(), label.Height());
    label.SetCaption(caption);
}

}  // namespace

void TForm3::BuildLayout() {
    SetCaption("Info");
    SetBorderless(true);
    SetPosition(tk::FormPosition::ScreenCenter);
    SetColour(tk::kBlack);
    SetBounds(0, 0, 302, 217);

    Shape2.SetParent(this);
    Shape2.SetBounds(16, 0, 273, 193);
    Shape2.SetKind(tk::ShapeKind::RoundRect, {48, 48});
    Shape2.SetBrushColour(tk::kWhite);
    Shape2.SetPenColour(tk::kBlack);

    PlaceLabel(Label2, *this, 40, 21, "Name:", CaptionFont());
    PlaceLabel(Label6, *this, 90, 16, "Huewick", NameFont());
    PlaceLabel(Label3, *this, 40, 47, "Version:", CaptionFont());
    PlaceLabel(Label7, *this, 90, 47, kVersion, WindowFont());
    PlaceLabel(Label4, *this, 40, 71, "Author:", CaptionFont());
    PlaceLabel(Label8, *this, 90, 71, kAuthor, WindowFont());
    PlaceLabel(Label5, *this, 40, 116, "E-mail:", CaptionFont());
    PlaceLabel(Label9, *this, 90, 116, kMailLink, LinkFont());
    Label9.SetCursor(tk::cursor::HandPoint);
    PlaceLabel(Label10, *this, 40, 140, "WWW:", CaptionFont());
    PlaceLabel(Label1, *this, 90, 140, kWebLink, LinkFont());
    Label1.SetCursor(tk::cursor::HandPoint);

    SpeedButton1.SetParent(this);
    SpeedButton1.SetBounds(72, 196, 161, 18);
    SpeedButton1.SetFont(CloseFont());
    SpeedButton1.SetCaption("Close");
}

}  // namespace huewick
