// The four kinds of trip a travel day can have, by the letter its record
// stores, with the texts each is shown and printed with: the one home of
// the codes and their labels.
#pragma once

#include "ground/cp437.h"

namespace travel {

namespace tripKind {
constexpr unsigned char errand = 'G';        // Dienstgang
constexpr unsigned char oneDayTrip = 'R';    // Eintagesdienstreise
constexpr unsigned char multiDayTrip = 'Z';  // Mehrtagesdienstreise
constexpr unsigned char otherJourney = 'S';  // any other work-related journey
}  // namespace tripKind

struct TripKindTexts {
    unsigned char code;
    Text displayText;   // 22 characters: the editor's field and the legend of exports
    Text logbookLabel;  // 8 characters: the logbook's Reiseart column
};

inline constexpr int tripKindCount = 4;
inline constexpr TripKindTexts tripKinds[tripKindCount] = {
    {tripKind::errand, cp437(" Dienstgang           "), cp437(" D.Gang ")},
    {tripKind::oneDayTrip, cp437(" Eintagesdienstreise  "), cp437("1D.Reise")},
    {tripKind::multiDayTrip, cp437(" Mehrtagesdienstreise "), cp437("2D.Reise")},
    {tripKind::otherJourney, cp437(" sonst. berufl. Fahrt "), cp437("berufl.F")},
};

// The texts of a stored kind; nullptr for a character that is none of the four.
constexpr const TripKindTexts* findTripKind(unsigned char code) {
    for (const TripKindTexts& kind : tripKinds)
        if (kind.code == code) return &kind;
    return nullptr;
}

// The 22-character display text of a trip kind; empty for a character
// other than G, R, Z and S.
constexpr Text tripKindText(unsigned char code) {
    const TripKindTexts* kind = findTripKind(code);
    return kind ? kind->displayText : Text{nullptr, 0};
}

// The kinds the user types from five hours of absence on; below five
// hours the kind is otherJourney, set without a question.
constexpr bool isTypedTripKind(unsigned char code) {
    return code == tripKind::errand || code == tripKind::oneDayTrip || code == tripKind::multiDayTrip;
}

// A kind as typed: a small letter stands for its capital.
constexpr unsigned char typedTripKind(unsigned char typed) {
    return static_cast<unsigned char>(codepage::upperCase(typed));
}

}  // namespace travel
