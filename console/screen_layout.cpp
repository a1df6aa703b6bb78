/*
 * Draws the fixed parts of the screen and the texts of menus through the console's one selected
 * window, colour and cursor. That state outlives each call: the frame, title and command window
 * functions leave their window selected for whatever is written next.
 */
#include "console/screen_layout.h"

#include "console/console.h"

namespace screenLayout {

using namespace console;

namespace {

void writeRepeated(unsigned char c, int count) {
    for (int i = 0; i < count; ++i) writeText(c);
}

// 1 + 77 + 1 cells end at column 79; filling column 80 of row 25 would scroll the whole screen.
void frameRow(int row, unsigned char left, unsigned char right) {
    moveCursor(1, row);
    writeText(left);
    writeRepeated(codepage::doubleRule, 77);
    writeText(right);
}

}  // namespace

void writePlacedTexts(const PlacedText* texts, int count) {
    for (int i = 0; i < count; ++i) {
        // A place outside the window leaves the cursor unmoved, so the text would follow the
        // previous one.
        moveCursor(texts[i].column, texts[i].row);
        writeText(texts[i].text);
    }
}

void writeMenuLabels(const MenuKey* keys, int count) {
    for (int i = 0; i < count; ++i) {
        moveCursor(keys[i].label.column, keys[i].label.row);
        writeText(keys[i].label.text);
    }
}

const MenuKey* findMenuKey(const MenuKey* keys, int count, int key) {
    for (int i = 0; i < count; ++i)
        if (keys[i].key == key) return &keys[i];
    return nullptr;
}

void drawScreenFrame() {
    clearWindow();
    selectColours(displayColours);
    selectWindow(wholeScreen);
    for (int row = 1; row <= 25; ++row) {
        moveCursor(1, row);
        writeText(codepage::frameVertical);
    }
    for (int row = 1; row <= 25; ++row) {
        moveCursor(79, row);
        writeText(codepage::frameVertical);
    }
    // These rows come after the verticals so that corners and joints replace the bars.
    frameRow(1, codepage::frameTopLeft, codepage::frameTopRight);
    frameRow(5, codepage::frameLeftJoint, codepage::frameRightJoint);
    frameRow(20, codepage::frameLeftJoint, codepage::frameRightJoint);
    frameRow(25, codepage::frameBottomLeft, codepage::frameBottomRight);
    selectColours(plainColours);
}

void showMainTitle(Text travelYear, Text userName) {
    selectColours(menuColours);
    selectWindow(headerWindow);
    // Blanks take the current colour, so the colours are selected first.
    clearWindow();
    writeText(cp437("                         F A H R T E N B U C H     "));
    writeText(travelYear);
    writeLineEnd();
    writeText(cp437("                                 Für : "));
    writeLineEnd();
    writeText(cp437("           "));
    // This is the window's last row: a name reaching its right edge scrolls the title up.
    writeText(userName);
    selectColours(plainColours);
}

void clearCommandWindow() {
    selectColours(inputColours);
    selectWindow(commandWindow);
    clearWindow();
}

}  // namespace screenLayout
