#include "common/font.h"

namespace slate {

namespace {
// A hollow box: what a code the font has no glyph for shows, so it is visible.
constexpr Glyph placeholder{0x7E, 0x42, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};

// The upper half of the PC character set, as UTF-8.
const char* const high_codes[128] = {
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å", "É", "æ", "Æ", "ô", "ö", "ò",
    "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ", "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½",
    "¼", "¡", "«", "»", "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐", "└", "┴",
    "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧", "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫",
    "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀", "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ",
    "ε", "∩", "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", " "};
const char* const low_codes[32] = {" ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
                                   "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼"};
}  // namespace

const Glyph& glyph_for(unsigned char code) { return font_present[code] ? font_glyphs[code] : placeholder; }

std::string code_to_utf8(unsigned char code) {
  if (code < 32) return low_codes[code];
  if (code == 127) return "⌂";
  if (code > 127) return high_codes[code - 128];
  return std::string(1, static_cast<char>(code));
}

}  // namespace slate
