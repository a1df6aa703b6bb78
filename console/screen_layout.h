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

// One key of a menu, as one row of its table: the key (upper case), its
// label at its place in the menu's window, and what the key does; a key
// without an action ends the menu.
struct MenuKey {
    int key;
    PlacedText label;
    void (*action)();
};

// Writes the labels of the keys in table order, in the current colours.
void writeMenuLabels(const MenuKey* keys, int count);
template <int N>
void writeMenuLabels(const MenuKey (&keys)[N]) {
    writeMenuLabels(keys, N);
}
// The row of the key, or nullptr when the menu has none for it.
const MenuKey* findMenuKey(const MenuKey* keys, int count, int key);
template <int N>
const MenuKey* findMenuKey(const MenuKey (&keys)[N], int key) {
    return findMenuKey(keys, N, key);
}

void drawScreenFrame();
// The main title bar: the travel year and the user name.
void showMainTitle(Text travelYear, Text userName);
void clearCommandWindow();

}  // namespace screenLayout
