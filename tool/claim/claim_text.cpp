#include "tool/claim/claim_text.h"

#include "tool/claim/claim_money.h"
#include "tool/claim/claim_wording.h"
#include "tool/text_conversion.h"

namespace tool {

namespace {

// The amounts end in this column; no line is longer.
constexpr std::size_t width = 78;

struct Writer {
    const Claim& claim;
    std::string out;

    void line(const std::string& text = "") { out += text + "\n"; }

    // The text left, the amount right-aligned at the end of the line.
    void figure(const std::string& text, Cents amount) {
        std::string money = moneyText(amount, claim.currency);
        std::size_t used = textColumns(text) + textColumns(money);
        line(text + std::string(used < width ? width - used : 1, ' ') + money);
    }

    // Folded at blanks; the first line after first, the others after rest.
    void paragraph(const std::string& text, const std::string& first, const std::string& rest) {
        std::string current = first;
        bool empty = true;
        for (const std::string& word : foldingUnits(text)) {
            if (!empty && textColumns(current) + 1 + textColumns(word) > width) {
                line(current);
                current = rest;
                empty = true;
            }
            current += (empty ? "" : " ") + word;
            empty = false;
        }
        line(current);
    }

    void priced(const ClaimLine& l) {
        figure("      " + countText(l.count, l.unitOne, l.unitMany) + " × " + moneyText(l.rate, claim.currency),
               l.amount);
    }
};

}  // namespace

std::size_t textColumns(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

std::string claimText(const Claim& claim) {
    Writer w{claim, {}};
    bool law = claim.rules != nullptr;
    w.line(claimTitle(claim));
    w.line(std::string(totalLabel) + (law ? " für die Anlage N" : ", nach den Regeln des Programms"));
    w.line((claim.userName.empty() ? "" : claim.userName + ", ") + "Fahrtendatei " + claim.yearFile);
    if (!otherRulesText(claim).empty()) w.line(otherRulesText(claim));
    if (law) w.line("Jeder Betrag steht unter der Bezeichnung seines Feldes in der Anlage N.");

    w.line();
    w.line(law ? mealsTitle : "Verpflegungskosten");
    for (const ClaimLine& l : claim.meals) {
        w.line("  " + (l.formField.empty() ? l.position : l.formField));
        w.priced(l);
    }
    w.figure("  zusammen", claim.mealTotal);

    w.line();
    w.line(cutsField);
    if (claim.cuts.empty()) {
        w.paragraph(noCutsText(claim), "  ", "  ");
    } else {
        for (const ClaimLine& l : claim.cuts) w.priced(l);
        w.figure(claim.cutsCapped ? "  zusammen, höchstens die Verpflegungsmehraufwendungen" : "  zusammen",
                 claim.cutTotal);
    }

    w.line();
    w.line(law ? mileageField : "Fahrtkosten");
    w.line("  " + claim.mileage.position);
    w.figure("      " + germanNumber(claim.mileage.count) + " km × " + moneyText(claim.mileage.rate, claim.currency),
             claim.mileage.amount);

    w.line();
    w.figure(refundsField, claim.refunds);

    w.line();
    w.line("Summe");
    w.figure(std::string("  ") + (law ? mealsTitle : "Verpflegungskosten"), claim.mealTotal);
    w.figure(std::string("  − ") + cutsField, claim.cutTotal);
    w.figure(std::string("  + ") + (law ? mileageField : "Fahrtkosten"), claim.mileage.amount);
    w.figure(std::string("  − ") + refundsField, claim.refunds);
    w.figure(std::string("  = ") + totalLabel, claim.total);
    if (law) {
        w.line("  " + lumpSumText(claim) + ".");
        w.paragraph(lumpSumRemark, "  ", "  ");
    }

    if (!claim.notes.empty()) {
        w.line();
        w.line("Hinweise");
        for (const std::string& note : claim.notes) w.paragraph(note, "  – ", "    ");
    }

    w.line();
    w.paragraph(rulesText(claim) + ".", "", "");
    w.paragraph(calculationAidText, "", "");
    return w.out;
}

}  // namespace tool
