// The fixed layout of the screen: the double-line frame that divides it into
// header, work and command window, and the main title bar.
#pragma once
#include "ground/cp437.h"

namespace screenLayout {

// A text at a fixed place of the selected window.
struct PlacedText {
    int column, row;
    Text text;
};

// Writes each text at its place, in the current colours.
void writePlacedTexts(const PlacedText* texts, int count);
template <int N>
void writePlaced(const PlacedText (&texts)[N]) {
    writePlacedTexts(texts, N);
}

void drawScreenFrame();
// The main title bar: the travel year and the user name.
void showMainTitle(Text travelYear, Text userName);
void clearCommandWindow();

}  // namespace screenLayout
