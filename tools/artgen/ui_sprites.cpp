/*
 * Draws the interface pictures with Cairo: AddUiSprites hands each sprite's definition and a
 * drawing callback to the atlas, while WriteBackgrounds renders one underwater scene twice into
 * standalone PNGs. Helpers for coins, packets, chests, buttons and bars are shared between
 * callbacks, so related sprites match. Coordinates are pixels with y down, except where the
 * context is scaled, as it is for Glyph. The current Cairo path is shared state: FillVertical and
 * FillRadial keep it, Outline and cairo_fill clear it, so a shape is filled first and outlined
 * second.
 */
#include "ui_sprites.h"

#include <cmath>

#include "fish_sprites.h"
#include "paint.h"

namespace artgen {

namespace {

// Hex is not constexpr, so these colours are set during static initialisation; code that runs
// after main starts can rely on them, another file's static initialiser cannot.
const Rgb kNavy = Hex(0x1b3a5c);    // outlines
const Rgb kGreen = Hex(0x4cc94a);   // positive buttons
const Rgb kYellow = Hex(0xffc531);  // highlighted buttons
const Rgb kGrey = Hex(0xa8b2bd);    // disabled buttons
const Rgb kBlue = Hex(0x38a6f0);    // round command buttons
const Rgb kRed = Hex(0xf0483e);
const Rgb kCream = Hex(0xfff6e0);
const Rgb kGold = Hex(0xffcf3a);

// --- small pictures used by several sprites ---------------------------------------------

void Coin(cairo_t* cr, double cx, double cy, double r) {
    // The darker disc sits a tenth of the radius lower and shows as the coin's thickness, so the
    // ink reaches 1.1 r below the centre but about 1.05 r above it. Callers raise the centre to
    // allow for that: icon_coin has r = 31.7 and cy = 34, which ends at about 68.9 of 72 px.
    cairo_arc(cr, cx, cy + r * 0.1, r, 0, 2 * M_PI);
    SetColor(cr, Hex(0xc98a00));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // Moving the gradient's centre up and left by 0.3 r puts the light spot off-centre, while the
    // path being filled is still the coin's own circle.
    FillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.3, Hex(0xfff4a0), Hex(0xf5b000));
    Outline(cr, Hex(0x8a5a00), r * 0.1);
    cairo_arc(cr, cx, cy, r * 0.68, 0, 2 * M_PI);
    Outline(cr, Hex(0xd99a00), r * 0.09);
    StarPath(cr, cx, cy, r * 0.42, r * 0.18, 5);
    SetColor(cr, Hex(0xfff8d0));
    cairo_fill(cr);
}

// Line widths, corner radius and seal follow w, so one routine serves the 46 px wide icon and the
// 320 px wide redpacket_big.
void RedPacket(cairo_t* cr, double x, double y, double w, double h) {
    RoundRectPath(cr, x, y, w, h, w * 0.12);
    FillVertical(cr, Hex(0xff5a4a), Hex(0xd0201a), y, y + h);
    Outline(cr, Hex(0x7a1010), w * 0.05);
    cairo_move_to(cr, x + w * 0.02, y + h * 0.3);
    // Both ends lie at 0.3 h and both control points at 0.48 h, so the flap dips to 0.3 + 0.75 *
    // 0.18 = 0.435 h. The seal centred at 0.44 h therefore covers its lowest point; move the two
    // together.
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.48, x + w * 0.7, y + h * 0.48, x + w * 0.98,
                   y + h * 0.3);
    Outline(cr, Hex(0x9a1a14), w * 0.04);
    cairo_arc(cr, x + w / 2, y + h * 0.44, w * 0.17, 0, 2 * M_PI);
    FillRadial(cr, x + w * 0.45, y + h * 0.4, w * 0.2, Hex(0xfff0a0), Hex(0xf0b000));
    Outline(cr, Hex(0x8a5a00), w * 0.03);
    DrawText(cr, "福", x + w / 2, y + h * 0.445, w * 0.2, Hex(0xc0201a), {}, 0);
}

// Corners, rim, disc and sign scale with h alone, so a wider box only adds green paper. For
// icon_cash the note is 66 by 43.2 px and the disc has a radius of about 13 px.
void Banknote(cairo_t* cr, double x, double y, double w, double h) {
    RoundRectPath(cr, x, y, w, h, h * 0.15);
    FillVertical(cr, Hex(0x7ee07a), Hex(0x2fa84a), y, y + h);
    Outline(cr, Hex(0x145a2a), h * 0.08);
    cairo_arc(cr, x + w / 2, y + h / 2, h * 0.3, 0, 2 * M_PI);
    SetColor(cr, Hex(0xe8ffe0));
    cairo_fill(cr);
    DrawText(cr, "¥", x + w / 2, y + h / 2, h * 0.46, Hex(0x1f7a3a), {}, 0);
}

// Painting order makes the depth. An open chest gets its glow, lid and coins before the body,
// which then hides the coins' lower parts; a closed chest gets its lid after the body. The body
// spans 0.45 h to 0.9 h in both states.
void Chest(cairo_t* cr, double w, double h, bool open) {
    const double x = w * 0.1, bw = w * 0.8, by = h * 0.45, bh = h * 0.45;
    if (open) {
        Glow(cr, w / 2, by, w * 0.45, Hex(0xfff0a0), 0.9);
        // Lid tipped back.
        RoundRectPath(cr, x + bw * 0.05, h * 0.08, bw * 0.9, h * 0.28, h * 0.08);
        FillVertical(cr, Hex(0xc07a3a), Hex(0x8a4a1a), h * 0.08, h * 0.36);
        Outline(cr, Hex(0x4a2408), w * 0.025);
        for (int i = 0; i < 4; ++i)
            Coin(cr, w * (0.3 + 0.13 * i), by - h * 0.02 - (i % 2) * h * 0.05, w * 0.09);
    }
    RoundRectPath(cr, x, by, bw, bh, h * 0.06);
    FillVertical(cr, Hex(0xd08a44), Hex(0x8a4a1a), by, by + bh);
    Outline(cr, Hex(0x4a2408), w * 0.025);
    if (!open) {
        // The lid's lower edge lies 0.02 h below the body's top, an overlap that leaves no gap
        // between them. Closing the path draws that edge straight.
        cairo_move_to(cr, x, by + h * 0.02);
        cairo_curve_to(cr, x, h * 0.12, x + bw, h * 0.12, x + bw, by + h * 0.02);
        cairo_close_path(cr);
        FillVertical(cr, Hex(0xe09a54), Hex(0xa05a22), h * 0.15, by);
        Outline(cr, Hex(0x4a2408), w * 0.025);
    }
    // Gold bands and lock.
    for (double fx : {0.25, 0.75}) {
        // The height is taken from the chosen start to by + bh, so the bands end at the body's
        // bottom in both states, and run up over the lid only when the chest is closed.
        cairo_rectangle(cr, x + bw * fx - w * 0.04, open ? by : h * 0.17, w * 0.08,
                        by + bh - (open ? by : h * 0.17));
        SetColor(cr, kGold);
        // A plain cairo_fill would drop the rectangle and leave Outline nothing to stroke.
        cairo_fill_preserve(cr);
        Outline(cr, Hex(0x8a5a00), w * 0.015);
    }
    RoundRectPath(cr, w / 2 - w * 0.08, by - h * 0.04, w * 0.16, h * 0.17, w * 0.03);
    FillVertical(cr, Hex(0xfff0a0), Hex(0xf0b000), by - h * 0.04, by + h * 0.13);
    Outline(cr, Hex(0x8a5a00), w * 0.02);
}

// Simple white glyphs drawn on the round command buttons (unit box centred at 0, radius 1).
void Glyph(cairo_t* cr, const std::string& g) {
    const Rgb white{1, 1, 1};
    auto stroke = [&](double w) {
        cairo_set_line_width(cr, w + 0.16);
        SetColor(cr, kNavy, 0.55);
        cairo_stroke_preserve(cr);
        Outline(cr, white, w);
    };
    // The names are matched exactly, and a name without a branch draws nothing at all;
    // btn_activity passes an empty one to get a bare button.
    if (g == "shop") {  // awning over a counter
        cairo_rectangle(cr, -0.55, -0.05, 1.1, 0.6);
        SetColor(cr, white);
        cairo_fill(cr);
        // Four strips of 0.325 run from -0.65 to 0.65 and overhang the 1.1 wide counter by 0.1 at
        // each side. Even strips are red, odd ones white.
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(cr, -0.65 + i * 0.325, -0.5);
            cairo_line_to(cr, -0.65 + (i + 1) * 0.325, -0.5);
            cairo_line_to(cr, -0.65 + (i + 1) * 0.325, -0.15);
            cairo_arc_negative(cr, -0.65 + (i + 0.5) * 0.325, -0.15, 0.1625, 0, M_PI);
            cairo_close_path(cr);
            SetColor(cr, i % 2 ? white : kRed);
            cairo_fill(cr);
        }
        RoundRectPath(cr, -0.15, 0.15, 0.3, 0.4, 0.05);
        SetColor(cr, kBlue);
        cairo_fill(cr);
    } else if (g == "map") {  // folded map with a pin
        cairo_move_to(cr, -0.6, -0.4);
        cairo_line_to(cr, -0.2, -0.55);
        cairo_line_to(cr, 0.2, -0.4);
        cairo_line_to(cr, 0.6, -0.55);
        cairo_line_to(cr, 0.6, 0.45);
        cairo_line_to(cr, 0.2, 0.6);
        cairo_line_to(cr, -0.2, 0.45);
        cairo_line_to(cr, -0.6, 0.6);
        cairo_close_path(cr);
        SetColor(cr, white);
        cairo_fill(cr);
        // The folds reuse the outline's corner points at x = -0.2 and 0.2, so they must move with
        // them. Each cairo_move_to starts a new sub-path, which lets one Outline stroke both lines
        // without joining them.
        cairo_move_to(cr, -0.2, -0.55);
        cairo_line_to(cr, -0.2, 0.45);
        cairo_move_to(cr, 0.2, -0.4);
        cairo_line_to(cr, 0.2, 0.6);
        Outline(cr, Hex(0x9ab8d0), 0.06);
        cairo_arc(cr, 0.05, -0.05, 0.2, 0, 2 * M_PI);
        SetColor(cr, kRed);
        cairo_fill(cr);
    } else if (g == "set") {  // gear
        // With no current point the loop's first cairo_line_to acts as a move; a leftover point
        // would tie the gear to it by a stray edge.
        cairo_new_path(cr);
        for (int i = 0; i < 16; ++i) {
            // Sixteen steps of 22.5 degrees alternate between radius 0.68 and 0.5, giving eight
            // teeth. Two points 0.1 rad either side of each angle make the tips and valleys flat
            // rather than pointed.
            const double a = i * M_PI / 8, r = (i % 2) ? 0.5 : 0.68;
            cairo_line_to(cr, r * std::cos(a - 0.1), r * std::sin(a - 0.1));
            cairo_line_to(cr, r * std::cos(a + 0.1), r * std::sin(a + 0.1));
        }
        cairo_close_path(cr);
        // After cairo_close_path the current point is the start of the rim, and an arc would be
        // joined to it by a line; a new sub-path prevents that.
        cairo_new_sub_path(cr);
        // The hole runs against the direction of the rim. Under Cairo's default winding rule the
        // two cancel, so the centre stays open; with cairo_arc it would be filled white.
        cairo_arc_negative(cr, 0, 0, 0.22, 2 * M_PI, 0);
        SetColor(cr, white);
        cairo_fill(cr);
    } else if (g == "auto") {  // two chasing arrows
        cairo_arc(cr, 0, 0, 0.45, M_PI * 0.15, M_PI * 0.85);
        stroke(0.16);
        cairo_arc(cr, 0, 0, 0.45, M_PI * 1.15, M_PI * 1.85);
        stroke(0.16);
        // The second head is the first one turned half a circle by the sign s. The heads sit at x
        // = -0.45 and 0.45, the arcs' radius, in the gaps the arcs leave at left and right. The
        // left one points down and the right one up, so both follow the same sense of rotation.
        for (int k = 0; k < 2; ++k) {
            const double s = k ? -1 : 1;
            cairo_move_to(cr, s * -0.62, s * 0.08);
            cairo_line_to(cr, s * -0.28, s * 0.08);
            cairo_line_to(cr, s * -0.45, s * 0.32);
            cairo_close_path(cr);
            SetColor(cr, white);
            cairo_fill(cr);
        }
        // The word between the arrows is a label of the scenes, in the player's language.
    } else if (g == "speed") {  // lightning bolt
        cairo_move_to(cr, 0.12, -0.7);
        cairo_line_to(cr, -0.4, 0.1);
        cairo_line_to(cr, -0.02, 0.1);
        cairo_line_to(cr, -0.15, 0.7);
        cairo_line_to(cr, 0.42, -0.12);
        cairo_line_to(cr, 0.04, -0.12);
        cairo_close_path(cr);
        // The gradient runs from -0.7 to 0.7, exactly the bolt's height, so both colours are
        // reached at its tips. btn_speed and icon_speed share this branch.
        FillVertical(cr, Hex(0xfff6a0), Hex(0xffc020), -0.7, 0.7);
        Outline(cr, Hex(0x8a5a00), 0.07);
    } else if (g == "delete") {  // trash can
        RoundRectPath(cr, -0.4, -0.3, 0.8, 0.85, 0.1);
        SetColor(cr, white);
        cairo_fill(cr);
        RoundRectPath(cr, -0.55, -0.48, 1.1, 0.16, 0.06);
        // The source colour survives a fill, so the lid and handle are white without setting it
        // again.
        cairo_fill(cr);
        RoundRectPath(cr, -0.15, -0.62, 0.3, 0.16, 0.05);
        cairo_fill(cr);
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, i * 0.18, -0.15);
            cairo_line_to(cr, i * 0.18, 0.42);
        }
        Outline(cr, Hex(0x8aa0b8), 0.08);
    } else if (g == "wallet") {  // wallet with a yuan sign
        RoundRectPath(cr, -0.62, -0.42, 1.24, 0.9, 0.14);
        FillVertical(cr, Hex(0xffe27a), Hex(0xf0a020), -0.42, 0.48);
        Outline(cr, Hex(0x8a5a00), 0.07);
        RoundRectPath(cr, 0.22, -0.12, 0.44, 0.3, 0.08);
        SetColor(cr, Hex(0xfff4c0));
        cairo_fill_preserve(cr);
        Outline(cr, Hex(0x8a5a00), 0.05);
        DrawText(cr, "¥", -0.15, 0.03, 0.6, kRed, {1, 1, 1}, 0.05);
    }
}

// Keeps 3 px of margin around the disc and lifts it by 2 px. At 150 px the radius is 72 and the
// centre (75, 73). Glyph then draws with 0.9 of that radius as its unit, and the restore returns
// the context to pixels for callers that draw more on top.
void RoundButton(cairo_t* cr, int w, int h, Rgb base, const std::string& glyph) {
    const double r = std::min(w, h) / 2.0 - 3;
    GlossyCircle(cr, w / 2.0, h / 2.0 - 2, r, base, kNavy, r * 0.08);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0 - 2);
    cairo_scale(cr, r * 0.9, r * 0.9);
    Glyph(cr, glyph);
    cairo_restore(cr);
}

// Three stacked layers: a shadow ending at h - 2, a blue frame ending at h - 10, so 8 px of shadow
// show below, and a cream field inside. The farthest a corner curve reaches is 52 px, at the cream
// field's bottom, so the 72 px borders of the sprite hold every curve and only straight parts
// stretch.
void Panel(cairo_t* cr, int w, int h) {
    RoundRectPath(cr, 6, 10, w - 12, h - 12, 40);
    SetColor(cr, kNavy, 0.35);
    cairo_fill(cr);
    RoundRectPath(cr, 4, 4, w - 8, h - 14, 40);
    FillVertical(cr, Hex(0x6cc8ff), Hex(0x2f86d8), 4, h - 10);
    Outline(cr, kNavy, 5);
    RoundRectPath(cr, 18, 18, w - 36, h - 42, 28);
    FillVertical(cr, Hex(0xfffdf4), kCream, 18, h - 24);
    Outline(cr, Hex(0x9ac8e8), 3);
}

// With `back` set it paints a translucent trough and returns early; a and b are not read, which is
// why bar_bg can pass empty colours. Otherwise it paints the coloured bar and lays a sheen over
// its upper part: at 64 by 28 px the sheen is 47.2 px wide and covers y 3 to 12.8.
void Bar(cairo_t* cr, int w, int h, Rgb a, Rgb b, bool back) {
    const double r = h / 2.0;
    RoundRectPath(cr, 1.5, 1.5, w - 3, h - 3, r);
    if (back) {
        SetColor(cr, Hex(0x12304e), 0.75);
        cairo_fill_preserve(cr);
        Outline(cr, kNavy, 3);
        return;
    }
    FillVertical(cr, a, b, 0, h);
    Outline(cr, Darker(b, 0.4), 2);
    RoundRectPath(cr, r * 0.6, 3, w - r * 1.2, h * 0.35, h * 0.17);
    SetColor(cr, {1, 1, 1}, 0.45);
    cairo_fill(cr);
}

// The glow goes first so the white star stays crisp above it. An inner radius of about a sixth of
// the outer one draws the four points out into thin rays.
void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    Glow(cr, cx, cy, r, c, 0.6);
    StarPath(cr, cx, cy, r * 0.95, r * 0.16, 4);
    SetColor(cr, {1, 1, 1});
    cairo_fill(cr);
}

}  // namespace

// Atlas::Add runs each callback at once, with w and h taken from the definition, so resizing a
// sprite there moves its proportional parts but not its literal insets. Borders are listed left,
// bottom, right, top and must enclose the corner curves, or the curves would stretch with the
// middle. A pair of zeros leaves that direction unsliced.
void AddUiSprites(Atlas& ui) {
    using A4 = std::array<int, 4>;
    // Logo: the game title over a fish.
    ui.Add({"logo", 720, 360}, [](cairo_t* cr, int w, int h) {
        // An oval glow that fades out inside the picture: a round one wider than the
        // picture's height would be cut off at its edges into a hard-edged box.
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h / 2.0);
        // The radius is 0.48 * 720 = 345.6 px; scaling y by 172.8 / 345.6 = 0.5 flattens it to
        // 172.8 px, inside the 180 px between the centre and the top edge.
        cairo_scale(cr, 1.0, (h * 0.48) / (w * 0.48));
        Glow(cr, 0, 0, w * 0.48, Hex(0xbff0ff), 0.6);
        cairo_restore(cr);
        // Levels count from 0, so 30 is the fish shown to players as LV.31.
        DrawFishInBox(cr, 30, {w * 0.28, 0.0, w * 0.44, h * 0.5}, false, false);
        // The title is drawn twice in the same place: the 14 px navy outline first, then the 4 px
        // white one, which leaves a white rim inside a navy rim. In the other order the navy would
        // bury the white. The literals are UTF-8, so the file must stay in that encoding.
        DrawText(cr, "欢乐合成鱼", w / 2.0, h * 0.66, 118, Hex(0xffe14a), kNavy, 14);
        DrawText(cr, "欢乐合成鱼", w / 2.0, h * 0.66, 118, Hex(0xffe14a), Hex(0xffffff), 4);
    });
    // Board and cells.
    ui.Add({"grid_panel", 192, 192, {0.5, 0.5}, A4{64, 64, 64, 64}}, [](cairo_t* cr, int w, int h) {
        // Both corner curves end 52 px from the edge, 4 + 48 outside and 18 + 34 inside, within
        // the 64 px borders; the 64 px left in the middle stretch.
        RoundRectPath(cr, 4, 4, w - 8, h - 8, 48);
        FillVertical(cr, Hex(0xffe6b0), Hex(0xf0c27a), 0, h);
        Outline(cr, Hex(0x8a5a2a), 6);
        RoundRectPath(cr, 18, 18, w - 36, h - 36, 34);
        SetColor(cr, Hex(0xc08a4a), 0.35);
        cairo_fill(cr);
    });
    ui.Add({"pool_bg", 256, 256, {0.5, 0.5}, A4{80, 80, 80, 80}}, [](cairo_t* cr, int w, int h) {
        RoundRectPath(cr, 4, 4, w - 8, h - 8, 70);
        FillVertical(cr, Hex(0x7fe0ff), Hex(0x1f7fc8), 0, h, 0.85);
        Outline(cr, Hex(0xe8fbff), 6, 0.9);
        // The sheen covers y 14 to 54 and so lies wholly in the 80 px top slice: it widens with
        // the pool but keeps its height.
        RoundRectPath(cr, 14, 14, w - 28, 40, 20);
        SetColor(cr, {1, 1, 1}, 0.25);
        cairo_fill(cr);
    });
    ui.Add({"cell_empty", 180, 180}, [](cairo_t* cr, int w, int h) {
        // The brown shape ends at h - 4 and the tile over it at h - 8, so a strip of 4 px remains
        // visible below as a shadow.
        RoundRectPath(cr, 6, 8, w - 12, h - 12, 34);
        SetColor(cr, Hex(0x9a6a3a), 0.5);
        cairo_fill(cr);
        RoundRectPath(cr, 6, 6, w - 12, h - 14, 34);
        FillVertical(cr, Hex(0xbfeaff), Hex(0x7cc4ee), 0, h);
        Outline(cr, Hex(0x3a7ab0), 4);
        EllipsePath(cr, w / 2.0, h * 0.7, w * 0.3, h * 0.08);
        SetColor(cr, Hex(0x3a7ab0), 0.25);
        cairo_fill(cr);
    });
    ui.Add({"cell_highlight", 180, 180}, [](cairo_t* cr, int w, int h) {
        RoundRectPath(cr, 6, 6, w - 12, h - 12, 34);
        Outline(cr, Hex(0xfff07a), 14, 0.45);
        // Outline cleared the path, so the same rectangle is built again for the narrower, solid
        // line over the translucent one.
        RoundRectPath(cr, 6, 6, w - 12, h - 12, 34);
        Outline(cr, Hex(0xffe030), 6);
        RoundRectPath(cr, 12, 12, w - 24, h - 24, 28);
        SetColor(cr, Hex(0xfff6a0), 0.25);
        cairo_fill(cr);
    });
    // The cell under a dragged fish: a bright white rim with a soft inner glow.
    ui.Add({"cell_hover", 190, 190}, [](cairo_t* cr, int w, int h) {
        // This sprite is 10 px larger than the 180 px cells; with both pivots centred it reaches 5
        // px past the cell on each side at equal scale.
        RoundRectPath(cr, 5, 5, w - 10, h - 10, 38);
        Outline(cr, Hex(0xffffff), 16, 0.35);
        RoundRectPath(cr, 7, 7, w - 14, h - 14, 36);
        Outline(cr, Hex(0xffffff), 7);
        RoundRectPath(cr, 14, 14, w - 28, h - 28, 30);
        SetColor(cr, Hex(0xe8fbff), 0.35);
        cairo_fill(cr);
    });
    // The pointing hand of the first session; the fingertip is near the top-left corner.
    ui.Add({"guide_hand", 120, 140}, [](cairo_t* cr, int, int) {
        // A lambda because the outlines are needed twice: cairo_stroke clears the path, so the
        // skin fill has to build the same shapes again.
        auto shapes = [cr] {
            RoundRectPath(cr, 27, 4, 24, 72, 12);    // the pointing finger
            RoundRectPath(cr, 24, 52, 80, 76, 26);   // the palm and folded fingers
            EllipsePath(cr, 22, 86, 15, 22);          // the thumb
        };
        // A thick outline first, the skin over it: one clean silhouette.
        shapes();
        SetColor(cr, kNavy);
        // A stroke straddles its path, so 5 px of the 10 lie outside the shape and survive the
        // skin fill.
        cairo_set_line_width(cr, 10);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        shapes();
        FillVertical(cr, Hex(0xfff1e2), Hex(0xffcfa8), 0, 130);
        // Knuckles of the folded fingers.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 54 + i * 16, 58);
            cairo_line_to(cr, 54 + i * 16, 74);
        }
        SetColor(cr, Hex(0xd99a78));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The sleeve.
        RoundRectPath(cr, 36, 118, 62, 20, 6);
        FillVertical(cr, Hex(0x8fd8ff), Hex(0x38a6f0), 118, 138);
        Outline(cr, kNavy, 4);
        // A shine on the fingertip.
        EllipsePath(cr, 35, 16, 4, 7);
        SetColor(cr, {1, 1, 1}, 0.7);
        cairo_fill(cr);
    });
    ui.Add({"cell_cover", 180, 180}, [](cairo_t* cr, int w, int h) {
        // Uses the same rectangle and radius as the tile of cell_empty and cell_lock, so the shade
        // fits either without a rim; change the three together.
        RoundRectPath(cr, 6, 6, w - 12, h - 14, 34);
        SetColor(cr, Hex(0x1a2a40), 0.55);
        cairo_fill(cr);
    });
    ui.Add({"cell_lock", 180, 180}, [](cairo_t* cr, int w, int h) {
        RoundRectPath(cr, 6, 6, w - 12, h - 14, 34);
        FillVertical(cr, Hex(0xc8d0da), Hex(0x8a96a6), 0, h);
        Outline(cr, Hex(0x4a5a6e), 4);
        RoundRectPath(cr, w * 0.32, h * 0.45, w * 0.36, h * 0.3, 8);
        FillVertical(cr, Hex(0xffe27a), Hex(0xf0a020), h * 0.45, h * 0.75);
        Outline(cr, Hex(0x8a5a00), 4);
        // With y down, the angles from pi to 2 pi are the upper half of the circle, which gives
        // the shackle. Its centre lies on the top edge of the lock's body.
        cairo_arc(cr, w / 2.0, h * 0.45, w * 0.12, M_PI, 2 * M_PI);
        Outline(cr, Hex(0x8a5a00), 9);
    });
    ui.Add({"icon_lock", 64, 76}, [](cairo_t* cr, int w, int h) {
        // Here the shackle comes before the body, whose fill and outline then cover its lower
        // ends.
        cairo_arc(cr, w / 2.0, h * 0.42, w * 0.26, M_PI, 2 * M_PI);
        Outline(cr, Hex(0x6a4a10), 9);
        RoundRectPath(cr, 6, h * 0.42, w - 12, h * 0.52, 8);
        FillVertical(cr, Hex(0xffe27a), Hex(0xf0a020), h * 0.42, h * 0.94);
        Outline(cr, Hex(0x6a4a10), 3);
        cairo_arc(cr, w / 2.0, h * 0.64, 5, 0, 2 * M_PI);
        SetColor(cr, Hex(0x6a4a10));
        cairo_fill(cr);
    });
    ui.Add({"level_tag", 96, 44, {0.5, 0.5}, A4{22, 22, 22, 22}}, [](cairo_t* cr, int w, int h) {
        // The borders of 22 + 22 use up the whole 44 px height, so just the 52 columns between the
        // round ends are left to stretch.
        RoundRectPath(cr, 2, 2, w - 4, h - 4, 20);
        SetColor(cr, Hex(0x1b3a5c), 0.8);
        cairo_fill_preserve(cr);
        Outline(cr, {1, 1, 1}, 2.5, 0.9);
    });
    ui.Add({"btn_out", 96, 60}, [](cairo_t* cr, int w, int h) {
        GlossyRect(cr, 3, 3, w - 6, h - 6, 24, kBlue, kNavy, 3);
        // The second wave is the first one moved down by 0.2 h, or 12 px. Its control points lie
        // above and below the end points, which gives the S shape.
        for (int i = 0; i < 2; ++i) {  // waves: "into the water"
            cairo_move_to(cr, w * 0.24, h * (0.38 + 0.2 * i));
            cairo_curve_to(cr, w * 0.38, h * (0.26 + 0.2 * i), w * 0.5, h * (0.5 + 0.2 * i),
                           w * 0.76, h * (0.38 + 0.2 * i));
            Outline(cr, {1, 1, 1}, 5);
        }
    });
    ui.Add({"btn_back", 96, 60}, [](cairo_t* cr, int w, int h) {
        GlossyRect(cr, 3, 3, w - 6, h - 6, 24, Hex(0xff9a2a), kNavy, 3);
        // An upward arrow, tip first and symmetric about w / 2: the head spans 0.32 to 0.68 and
        // the shaft 0.43 to 0.57, so a change on one side needs its mirror on the other.
        cairo_move_to(cr, w / 2.0, h * 0.2);
        cairo_line_to(cr, w * 0.68, h * 0.46);
        cairo_line_to(cr, w * 0.57, h * 0.46);
        cairo_line_to(cr, w * 0.57, h * 0.68);
        cairo_line_to(cr, w * 0.43, h * 0.68);
        cairo_line_to(cr, w * 0.43, h * 0.46);
        cairo_line_to(cr, w * 0.32, h * 0.46);
        cairo_close_path(cr);
        SetColor(cr, {1, 1, 1});
        cairo_fill(cr);
    });
    // Main-screen commands.
    ui.Add({"btn_buy", 360, 150, {0.5, 0.5}, A4{72, 0, 72, 0}}, [](cairo_t* cr, int w, int h) {
        // The side borders of 72 px hold the corners, which end at 4 + 60 = 64. With no top or
        // bottom border the button is meant to grow in width; another height would scale the
        // corners too.
        GlossyRect(cr, 4, 4, w - 8, h - 8, 60, kGreen, Hex(0x1a5a20), 6);
    });
    const struct {
        const char* name;
        Rgb base;
        const char* glyph;
    } round[] = {{"btn_shop", Hex(0xff8a3a), "shop"},   {"btn_map", Hex(0x3ac0a0), "map"},
                 {"btn_set", Hex(0x8a9ab8), "set"},     {"btn_auto", Hex(0x7a6af0), "auto"},
                 {"btn_speed", Hex(0x38a6f0), "speed"}, {"btn_delete", Hex(0xe8564a), "delete"},
                 {"btn_tx", Hex(0x4cc94a), "wallet"}};
    // The glyph names in the table have to match the branches in Glyph, since a misspelt one
    // yields a button without a picture.
    for (const auto& b : round) {
        // The name is wrapped in a std::string because comparing two char pointers with == would
        // compare addresses, not text.
        const int size = std::string(b.name) == "btn_set" ? 110 : 150;
        const Rgb base = b.base;
        const std::string glyph = b.glyph;
        // Captured by value, the colour and glyph name belong to the callback and do not depend on
        // the loop's locals.
        ui.Add({b.name, size, size},
               [=](cairo_t* cr, int w, int h) { RoundButton(cr, w, h, base, glyph); });
    }
    ui.Add({"btn_activity", 150, 150}, [](cairo_t* cr, int w, int h) {
        RoundButton(cr, w, h, Hex(0xf0483e), "");
        // The box is in pixels again, since RoundButton restored the transform: 102 by 93 px at
        // (24, 21). Level 33 is the last row of the style table.
        DrawFishInBox(cr, 33, {w * 0.16, h * 0.14, w * 0.68, h * 0.62}, false, false);
        DrawText(cr, "龙", w * 0.5, h * 0.74, 40, Hex(0xffe14a), kNavy, 5);
    });
    ui.Add({"btn_levelup_rp", 150, 150}, [](cairo_t* cr, int w, int h) {
        Glow(cr, w / 2.0, h / 2.0, w / 2.0, Hex(0xffe070), 0.7);
        RedPacket(cr, w * 0.22, h * 0.1, w * 0.56, h * 0.72);
        cairo_move_to(cr, w * 0.78, h * 0.56);
        cairo_line_to(cr, w * 0.94, h * 0.76);
        cairo_line_to(cr, w * 0.84, h * 0.76);
        cairo_line_to(cr, w * 0.84, h * 0.92);
        cairo_line_to(cr, w * 0.72, h * 0.92);
        cairo_line_to(cr, w * 0.72, h * 0.76);
        cairo_line_to(cr, w * 0.62, h * 0.76);
        cairo_close_path(cr);
        // The gradient limits repeat the arrow's tip and foot, 0.56 h and 0.92 h, so it gets the
        // full colour range.
        FillVertical(cr, Hex(0xa0ff70), Hex(0x2fa83a), h * 0.56, h * 0.92);
        Outline(cr, Hex(0x145a2a), 3);
    });
    ui.Add({"btn_cash_tx", 150, 64, {0.5, 0.5}, A4{32, 0, 32, 0}}, [](cairo_t* cr, int w, int h) {
        GlossyRect(cr, 3, 3, w - 6, h - 6, 26, kYellow, Hex(0x8a5a00), 3);
    });
    ui.Add({"btn_auto_close", 64, 64}, [](cairo_t* cr, int w, int h) {
        GlossyCircle(cr, w / 2.0, h / 2.0 - 1, w / 2.0 - 3, kRed, kNavy, 3);
        cairo_move_to(cr, w * 0.34, h * 0.32);
        cairo_line_to(cr, w * 0.66, h * 0.62);
        cairo_move_to(cr, w * 0.66, h * 0.32);
        cairo_line_to(cr, w * 0.34, h * 0.62);
        Outline(cr, {1, 1, 1}, 6);
    });
    // Money and rewards.
    ui.Add({"icon_coin", 72, 72},
           [](cairo_t* cr, int w, int) { Coin(cr, w / 2.0, w / 2.0 - 2, w * 0.44); });
    ui.Add({"icon_cash", 72, 72},
           [](cairo_t* cr, int w, int h) { Banknote(cr, 3, h * 0.2, w - 6, h * 0.6); });
    ui.Add({"icon_redpacket", 72, 72},
           [](cairo_t* cr, int w, int h) { RedPacket(cr, w * 0.18, 3, w * 0.64, h - 6); });
    ui.Add({"icon_speed", 72, 72}, [](cairo_t* cr, int w, int h) {
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h / 2.0);
        // One glyph unit becomes 34.56 px, which makes the 1.4 unit tall bolt about 48 px high in
        // the 72 px icon.
        cairo_scale(cr, w * 0.48, h * 0.48);
        Glyph(cr, "speed");
        cairo_restore(cr);
    });
    ui.Add({"icon_clock", 72, 72}, [](cairo_t* cr, int w, int h) {
        cairo_arc(cr, w / 2.0, h / 2.0, w * 0.42, 0, 2 * M_PI);
        FillVertical(cr, Hex(0xffffff), Hex(0xd8eaff), 0, h);
        Outline(cr, kNavy, 5);
        cairo_move_to(cr, w / 2.0, h * 0.22);
        cairo_line_to(cr, w / 2.0, h / 2.0);
        cairo_line_to(cr, w * 0.7, h * 0.6);
        Outline(cr, kNavy, 5);
    });
    ui.Add({"icon_music", 72, 72}, [](cairo_t* cr, int w, int h) {
        cairo_move_to(cr, w * 0.38, h * 0.72);
        cairo_line_to(cr, w * 0.38, h * 0.2);
        cairo_line_to(cr, w * 0.78, h * 0.12);
        cairo_line_to(cr, w * 0.78, h * 0.64);
        Outline(cr, kNavy, 7);
        for (double x : {0.28, 0.68}) {
            // Each head must meet the foot of its own stem: the left one ends at 0.72 h and the
            // right one at 0.64 h, so the centres are 0.74 and 0.66, and x < 0.5 picks between
            // them.
            EllipsePath(cr, w * x, h * (x < 0.5 ? 0.74 : 0.66), w * 0.13, h * 0.1);
            SetColor(cr, kNavy);
            cairo_fill(cr);
        }
    });
    ui.Add({"icon_sound", 72, 72}, [](cairo_t* cr, int w, int h) {
        cairo_move_to(cr, w * 0.12, h * 0.38);
        cairo_line_to(cr, w * 0.3, h * 0.38);
        cairo_line_to(cr, w * 0.52, h * 0.18);
        cairo_line_to(cr, w * 0.52, h * 0.82);
        cairo_line_to(cr, w * 0.3, h * 0.62);
        cairo_line_to(cr, w * 0.12, h * 0.62);
        cairo_close_path(cr);
        SetColor(cr, kNavy);
        cairo_fill(cr);
        for (int i = 0; i < 2; ++i) {
            // Angles of -0.8 to 0.8 rad open about 46 degrees either side of the horizontal; the
            // radii are 14.4 and about 24.5 px.
            cairo_arc(cr, w * 0.5, h * 0.5, w * (0.2 + 0.14 * i), -0.8, 0.8);
            Outline(cr, kNavy, 5);
        }
    });
    ui.Add({"chest_closed", 150, 140}, [](cairo_t* cr, int w, int h) { Chest(cr, w, h, false); });
    ui.Add({"chest_open", 150, 150}, [](cairo_t* cr, int w, int h) { Chest(cr, w, h, true); });
    ui.Add({"coin_fish", 150, 120}, [](cairo_t* cr, int w, int h) {
        Glow(cr, w / 2.0, h / 2.0, w * 0.5, Hex(0xffe070), 0.7);
        // The .0 matters: inside braces, turning an int variable into the box's double is a
        // narrowing error, while constants such as 8 and 10 are allowed.
        DrawFishInBox(cr, 30, {8, 10, w - 16.0, h - 30.0}, false, false);
        Coin(cr, w * 0.22, h * 0.78, 14);
        Coin(cr, w * 0.78, h * 0.8, 12);
    });
    ui.Add({"coin_pile", 200, 140}, [](cairo_t* cr, int w, int h) {
        // The order is bottom row first, then two coins, then the top one, so each higher row
        // overlaps the one below.
        const double pos[][2] = {{0.3, 0.72}, {0.5, 0.76}, {0.7, 0.72},
                                 {0.4, 0.55}, {0.6, 0.55}, {0.5, 0.36}};
        for (const auto& p : pos) Coin(cr, w * p[0], h * p[1], 30);
    });
    ui.Add({"redpacket_big", 360, 460}, [](cairo_t* cr, int w, int h) {
        Glow(cr, w / 2.0, h * 0.45, w * 0.5, Hex(0xffe070), 0.6);
        RedPacket(cr, 20, 16, w - 40, h - 32);
    });
    ui.Add({"counter_bg", 120, 64, {0.5, 0.5}, A4{32, 32, 32, 32}}, [](cairo_t* cr, int w, int h) {
        RoundRectPath(cr, 2, 2, w - 4, h - 4, 30);
        SetColor(cr, Hex(0x0e2a48), 0.6);
        cairo_fill_preserve(cr);
        Outline(cr, {1, 1, 1}, 2.5, 0.55);
    });
    // Windows.
    ui.Add({"panel", 200, 200, {0.5, 0.5}, A4{72, 72, 72, 72}},
           [](cairo_t* cr, int w, int h) { Panel(cr, w, h); });
    ui.Add({"panel_title", 400, 110, {0.5, 0.5}, A4{120, 0, 120, 0}},
           [](cairo_t* cr, int w, int h) {
               // d mirrors the left tail to the right side. A tail reaches from 8 to 98 px, but
               // the title plate starts at 50 and covers its inner part. The 120 px borders hold
               // the tails and the plate's corners, so widening the ribbon leaves both
               // undistorted.
               for (int side = 0; side < 2; ++side) {  // ribbon tails
                   const double x = side ? w - 8.0 : 8.0, d = side ? -1 : 1;
                   cairo_move_to(cr, x, h * 0.35);
                   cairo_line_to(cr, x + d * 90, h * 0.35);
                   cairo_line_to(cr, x + d * 90, h * 0.9);
                   cairo_line_to(cr, x, h * 0.9);
                   cairo_line_to(cr, x + d * 26, h * 0.62);
                   cairo_close_path(cr);
                   SetColor(cr, Hex(0xc03a20));
                   cairo_fill_preserve(cr);
                   Outline(cr, Hex(0x5a1208), 4);
               }
               GlossyRect(cr, 50, 4, w - 100, h * 0.8, 24, Hex(0xff6a3a), Hex(0x5a1208), 4);
           });
    ui.Add({"panel_inner", 96, 96, {0.5, 0.5}, A4{32, 32, 32, 32}}, [](cairo_t* cr, int w, int h) {
        RoundRectPath(cr, 2, 2, w - 4, h - 4, 26);
        FillVertical(cr, Hex(0xd6efff), Hex(0xb8e0fb), 0, h);
        Outline(cr, Hex(0x7ab8e0), 3);
    });
    ui.Add({"row_bg", 120, 120, {0.5, 0.5}, A4{40, 40, 40, 40}}, [](cairo_t* cr, int w, int h) {
        RoundRectPath(cr, 3, 5, w - 6, h - 8, 30);
        SetColor(cr, Hex(0xc8a060), 0.5);
        cairo_fill(cr);
        RoundRectPath(cr, 3, 3, w - 6, h - 9, 30);
        FillVertical(cr, Hex(0xffffff), Hex(0xffefcf), 0, h);
        Outline(cr, Hex(0xe0b870), 3);
    });
    ui.Add({"btn_close", 96, 96}, [](cairo_t* cr, int w, int h) {
        GlossyCircle(cr, w / 2.0, h / 2.0 - 2, w / 2.0 - 4, kRed, kNavy, 5);
        cairo_move_to(cr, w * 0.34, h * 0.3);
        cairo_line_to(cr, w * 0.66, h * 0.62);
        cairo_move_to(cr, w * 0.66, h * 0.3);
        cairo_line_to(cr, w * 0.34, h * 0.62);
        // As with the stroke in Glyph, a 15 px translucent line is kept as a path and covered by a
        // 10 px white one, leaving 2.5 px of shade on either side.
        cairo_set_line_width(cr, 15);
        SetColor(cr, kNavy, 0.5);
        cairo_stroke_preserve(cr);
        Outline(cr, {1, 1, 1}, 10);
    });
    const struct {
        const char* name;
        Rgb base, line;
    } plain[] = {{"btn_green", kGreen, Hex(0x1a5a20)},
                 {"btn_yellow", kYellow, Hex(0x8a5a00)},
                 {"btn_grey", kGrey, Hex(0x4a5462)}};
    for (const auto& b : plain) {
        const Rgb base = b.base, line = b.line;
        ui.Add({b.name, 240, 110, {0.5, 0.5}, A4{56, 40, 56, 40}}, [=](cairo_t* cr, int w, int h) {
            GlossyRect(cr, 4, 4, w - 8, h - 8, 44, base, line, 5);
        });
    }
    ui.Add({"toggle_on", 150, 72}, [](cairo_t* cr, int w, int h) {
        RoundRectPath(cr, 3, 3, w - 6, h - 6, 33);
        FillVertical(cr, Hex(0x8ae87a), Hex(0x3aa83a), 0, h);
        Outline(cr, Hex(0x1a5a20), 4);
        // The knob's centre is half the height from the right end, x = 114, and in toggle_off from
        // the left end, x = 36. Size, track and knob radius of 28 px are equal, so exchanging the
        // two sprites moves only the knob.
        cairo_arc(cr, w - h / 2.0, h / 2.0, h / 2.0 - 8, 0, 2 * M_PI);
        FillVertical(cr, Hex(0xffffff), Hex(0xdde6ee), 0, h);
        Outline(cr, Hex(0x1a5a20), 3);
    });
    ui.Add({"toggle_off", 150, 72}, [](cairo_t* cr, int w, int h) {
        RoundRectPath(cr, 3, 3, w - 6, h - 6, 33);
        FillVertical(cr, Hex(0xc8d0da), Hex(0x8a96a6), 0, h);
        Outline(cr, Hex(0x4a5462), 4);
        cairo_arc(cr, h / 2.0, h / 2.0, h / 2.0 - 8, 0, 2 * M_PI);
        FillVertical(cr, Hex(0xffffff), Hex(0xdde6ee), 0, h);
        Outline(cr, Hex(0x4a5462), 3);
    });
    ui.Add({"tier_btn", 160, 120, {0.5, 0.5}, A4{40, 40, 40, 40}}, [](cairo_t* cr, int w, int h) {
        RoundRectPath(cr, 4, 4, w - 8, h - 8, 24);
        FillVertical(cr, Hex(0xffffff), Hex(0xeaf4ff), 0, h);
        Outline(cr, Hex(0x9ac0e0), 4);
    });
    ui.Add({"tier_btn_selected", 160, 120, {0.5, 0.5}, A4{40, 40, 40, 40}},
           [](cairo_t* cr, int w, int h) {
               // The geometry matches tier_btn and only colours and line width differ, so
               // selecting a tier does not shift its shape.
               RoundRectPath(cr, 4, 4, w - 8, h - 8, 24);
               FillVertical(cr, Hex(0xfff8d8), Hex(0xffe69a), 0, h);
               Outline(cr, Hex(0xf0a020), 6);
           });
    ui.Add({"tab_on", 200, 80, {0.5, 0.5}, A4{40, 0, 40, 0}}, [](cairo_t* cr, int w, int h) {
        GlossyRect(cr, 3, 3, w - 6, h - 6, 30, kYellow, Hex(0x8a5a00), 4);
    });
    ui.Add({"tab_off", 200, 80, {0.5, 0.5}, A4{40, 0, 40, 0}}, [](cairo_t* cr, int w, int h) {
        RoundRectPath(cr, 3, 3, w - 6, h - 6, 30);
        SetColor(cr, Hex(0x2f6aa0), 0.6);
        cairo_fill_preserve(cr);
        Outline(cr, Hex(0x1b3a5c), 3);
    });
    ui.Add({"bar_bg", 64, 36, {0.5, 0.5}, A4{18, 18, 18, 18}},
           [](cairo_t* cr, int w, int h) { Bar(cr, w, h, {}, {}, true); });
    ui.Add({"bar_fill", 64, 28, {0.5, 0.5}, A4{14, 14, 14, 14}},
           [](cairo_t* cr, int w, int h) { Bar(cr, w, h, Hex(0xfff07a), Hex(0xffa820), false); });
    ui.Add({"bar_fill_green", 64, 28, {0.5, 0.5}, A4{14, 14, 14, 14}},
           [](cairo_t* cr, int w, int h) { Bar(cr, w, h, Hex(0xb0ff80), Hex(0x3ab83a), false); });
    // The same fills cut only at their round ends, for fills drawn to length: three pieces
    // to draw instead of nine.
    ui.Add({"bar_fill_pill", 64, 28, {0.5, 0.5}, A4{14, 0, 14, 0}},
           [](cairo_t* cr, int w, int h) { Bar(cr, w, h, Hex(0xfff07a), Hex(0xffa820), false); });
    ui.Add({"bar_fill_green_pill", 64, 28, {0.5, 0.5}, A4{14, 0, 14, 0}},
           [](cairo_t* cr, int w, int h) { Bar(cr, w, h, Hex(0xb0ff80), Hex(0x3ab83a), false); });
    ui.Add({"tip_bg", 120, 80, {0.5, 0.5}, A4{40, 38, 40, 38}}, [](cairo_t* cr, int w, int h) {
        // The curves end at 2 + 36 = 38 px, exactly the top and bottom border, which leaves 4 rows
        // to stretch.
        RoundRectPath(cr, 2, 2, w - 4, h - 4, 36);
        SetColor(cr, Hex(0x0a1a2e), 0.78);
        cairo_fill(cr);
    });
    ui.Add({"bubble_speech", 320, 150, {0.5, 0.5}}, [](cairo_t* cr, int w, int h) {
        RoundRectPath(cr, 4, 4, w - 8, h - 40, 40);
        // The tail begins 2 px inside the body, whose lower edge is at h - 36, so the two fills
        // join. Its sub-path stays open: a fill closes it implicitly, while the stroke draws just
        // the two slanted sides.
        cairo_move_to(cr, w * 0.2, h - 38.0);
        cairo_line_to(cr, w * 0.14, h - 6.0);
        cairo_line_to(cr, w * 0.34, h - 38.0);
        FillVertical(cr, Hex(0xffffff), Hex(0xe8f6ff), 0, h);
        Outline(cr, kNavy, 4);
    });
    ui.Add({"light_rays", 512, 512}, [](cairo_t* cr, int w, int h) {
        const double cx = w / 2.0, cy = h / 2.0;
        // Sixteen wedges, one every 22.5 degrees and each 0.18 rad or about 10 degrees wide, so
        // the gaps are slightly wider than the rays. All are collected in one path and filled
        // together by the gradient below.
        for (int i = 0; i < 16; ++i) {
            const double a = i * M_PI / 8;
            cairo_move_to(cr, cx, cy);
            cairo_arc(cr, cx, cy, w / 2.0, a - 0.09, a + 0.09);
            cairo_close_path(cr);
        }
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w / 2.0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.97, 0.7, 0.9);
        // Alpha reaches 0 at the wedges' outer radius, so the rays fade out instead of ending in
        // an arc.
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.4, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the source, so the creator's reference is dropped
        // here; without this the pattern would leak.
        cairo_pattern_destroy(p);
        Glow(cr, cx, cy, w * 0.3, Hex(0xfff6c0), 0.8);
    });
    ui.Add({"mask_white", 4, 4}, [](cairo_t* cr, int, int) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        // Painting ignores paths and covers the whole surface, so no half-transparent edge pixels
        // appear when the sprite is stretched.
        cairo_paint(cr);
    });
    // Particles.
    ui.Add({"fx_sparkle", 64, 64}, [](cairo_t* cr, int w, int) {
        Sparkle(cr, w / 2.0, w / 2.0, w / 2.0 - 1, Hex(0xfff6a0));
    });
    ui.Add({"fx_star", 64, 64}, [](cairo_t* cr, int w, int) {
        StarPath(cr, w / 2.0, w / 2.0 + 2, w * 0.45, w * 0.2, 5);
        FillVertical(cr, Hex(0xfff6a0), Hex(0xffb020), 0, w);
        Outline(cr, Hex(0xc07a00), 3);
    });
    ui.Add({"fx_bubble", 48, 48}, [](cairo_t* cr, int w, int) {
        cairo_arc(cr, w / 2.0, w / 2.0, w / 2.0 - 3, 0, 2 * M_PI);
        // The opacity rises from 0.05 in the middle to 0.45 at the rim, which keeps the bubble
        // see-through.
        FillRadial(cr, w * 0.5, w * 0.5, w / 2.0, Hex(0xffffff), Hex(0xbff0ff), 0.05, 0.45);
        Outline(cr, {1, 1, 1}, 2.5, 0.9);
        EllipsePath(cr, w * 0.36, w * 0.34, w * 0.12, w * 0.08);
        SetColor(cr, {1, 1, 1}, 0.9);
        cairo_fill(cr);
    });
    ui.Add({"fx_coin", 48, 48},
           [](cairo_t* cr, int w, int) { Coin(cr, w / 2.0, w / 2.0 - 1, w * 0.43); });
    ui.Add({"fx_glow", 128, 128}, [](cairo_t* cr, int w, int) {
        // The radius is half the side, so the glow has faded out where the image ends.
        Glow(cr, w / 2.0, w / 2.0, w / 2.0, {1, 1, 1}, 0.9);
    });
    ui.Add({"fx_splash", 96, 96}, [](cairo_t* cr, int w, int h) {
        for (int i = 0; i < 5; ++i) {
            // The angles run from 1.1 pi to 1.9 pi, the upper half with y down, and spread five
            // drops in a fan. The third, at 1.5 pi, stands straight above the fan's centre.
            const double a = M_PI * (1.1 + 0.2 * i), r = w * 0.36;
            const double x = w / 2.0 + r * std::cos(a), y = h * 0.7 + r * std::sin(a);
            cairo_move_to(cr, x, y - 10);
            cairo_curve_to(cr, x + 8, y + 2, x + 6, y + 10, x, y + 10);
            cairo_curve_to(cr, x - 6, y + 10, x - 8, y + 2, x, y - 10);
            FillVertical(cr, Hex(0xffffff), Hex(0x9fe0ff), y - 10, y + 10);
            Outline(cr, Hex(0x3a8ac8), 2);
        }
    });
}

namespace {

// The shared underwater scene: deep gradient, light shafts, bubbles, sand and weeds.
void Seabed(cairo_t* cr, int w, int h, bool loading) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.85, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.16, 0.56, 0.86);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.25, 0.52);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Light shafts from the surface.
    for (int i = 0; i < 6; ++i) {
        // The shafts start 194.4 px apart at a width of 1080 and widen from 90 to 180 px, so they
        // do not overlap and their light does not add up. The last one runs past the right edge
        // and is clipped.
        const double x = w * (0.05 + 0.18 * i);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 90, 0);
        cairo_line_to(cr, x + 320, h * 0.75);
        cairo_line_to(cr, x + 140, h * 0.75);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h * 0.75);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.16);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // The only difference between the two backgrounds.
    if (loading) Glow(cr, w / 2.0, h * 0.3, w * 0.6, Hex(0xdff8ff), 0.5);
    // Bubbles (fixed pseudo-random layout).
    uint32_t seed = 12345;
    for (int i = 0; i < 40; ++i) {
        // Unsigned overflow wraps by definition, so the sequence is the same on every run and
        // platform. The number or order of these steps fixes the layout: an extra one moves the
        // following bubbles.
        seed = seed * 1664525u + 1013904223u;
        const double x = (seed >> 8) % w;
        seed = seed * 1664525u + 1013904223u;
        const double y = (seed >> 8) % static_cast<uint32_t>(h * 0.85);
        // Takes other bits of the value used for y instead of a further step; the remainder is 0
        // to 13, so radii run from 4 to 17 px.
        const double r = 4 + (seed >> 4) % 14;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        SetColor(cr, {1, 1, 1}, 0.12);
        cairo_fill_preserve(cr);
        Outline(cr, {1, 1, 1}, 2, 0.35);
    }
    // Seaweed.
    const double weeds[][3] = {
        {60, 0.0, 420}, {150, 1.0, 300}, {930, 0.5, 460}, {1010, 2.0, 320}, {520, 1.5, 200}};
    // Each row holds the root's x, the phase of the sway and the height, in pixels for a 1080 px
    // wide scene. The first weed ends at t = 1, 420 px above the bottom and 26 * sin(7), about 17
    // px, right of its root.
    for (const auto& wd : weeds) {
        cairo_move_to(cr, wd[0], h);
        for (int k = 1; k <= 12; ++k) {
            const double t = k / 12.0;
            cairo_line_to(cr, wd[0] + 26 * std::sin(t * 7 + wd[1]), h - wd[2] * t);
        }
        Outline(cr, Hex(0x1f8a5a), 34, 0.95);
        // The stem is traced again because Outline cleared it, now 4 px to the left and thinner,
        // as a highlight on the dark stroke.
        cairo_move_to(cr, wd[0], h);
        for (int k = 1; k <= 12; ++k) {
            const double t = k / 12.0;
            cairo_line_to(cr, wd[0] + 26 * std::sin(t * 7 + wd[1]) - 4, h - wd[2] * t);
        }
        Outline(cr, Hex(0x4fd08a), 10, 0.8);
    }
    // Sand with a few shells and stones.
    cairo_move_to(cr, 0, h - 150);
    // Painted after the weeds so that the sand hides their roots. The curve cannot rise above its
    // highest control point, h - 210, which is why the gradient starts there.
    cairo_curve_to(cr, w * 0.3, h - 210, w * 0.6, h - 110, w, h - 180);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xffe2a8), Hex(0xe0b070), h - 210, h);
    Outline(cr, Hex(0xc89a5a), 6);
    // Stones and the starfish rest along the sand's far edge (x, height of the centre above
    // the bottom, radius): the strip below stays plain sand, where the loading scene's
    // notice and the main screen's document links are written.
    const double stones[][3] = {{235, 168, 30}, {790, 150, 38}, {905, 160, 22}, {390, 150, 18}};
    for (const auto& st : stones) {
        // Each stone is 1.4 times as wide as it is tall: the first is centred at (235, h - 168)
        // and measures 84 by 60 px.
        EllipsePath(cr, st[0], h - st[1], st[2] * 1.4, st[2]);
        FillVertical(cr, Hex(0xb8c4d0), Hex(0x7a8898), h - st[1] - st[2], h - st[1] + st[2]);
        Outline(cr, Hex(0x4a5a6e), 4);
    }
    StarPath(cr, 640, h - 142, 28, 13, 5, 0.3);
    // The limits are the centre height of 142 plus and minus the outer radius of 28; they have to
    // follow if the starfish moves.
    FillVertical(cr, Hex(0xff9a7a), Hex(0xe0503a), h - 170, h - 114);
    Outline(cr, Hex(0x8a2a1a), 4);
}

}  // namespace

// Both files are attempted before the results are combined, so a failure of the first does not
// skip the second. The size is fixed at 1080 by 1920 because Seabed places weeds, stones and
// starfish at absolute x positions. The directory should already exist; main creates it before the
// call.
bool WriteBackgrounds(const std::string& dir) {
    const bool a = WritePng(dir + "/bg_main.png", 1080, 1920,
                            [](cairo_t* cr, int w, int h) { Seabed(cr, w, h, false); });
    const bool b = WritePng(dir + "/bg_loading.png", 1080, 1920,
                            [](cairo_t* cr, int w, int h) { Seabed(cr, w, h, true); });
    return a && b;
}

}  // namespace artgen
