#include "tool/claim/claim_wording.h"

#include <algorithm>

#include "tool/claim/claim_money.h"

namespace tool {

const char* const lumpSumRemark =
    "Der Pauschbetrag gilt für alle Werbungskosten zusammen; weitere, etwa die Entfernungspauschale, kommen hinzu.";

const char* const calculationAidText =
    "Berechnungshilfe, keine Steuerberatung. Übernachtungen kennt korvane-tool nur aus der Art Z, gestellte "
    "Mahlzeiten und Erstattungen nur aus den Optionen, die Dreimonatsfrist nur als Hinweis; Auslandsreisen und "
    "Übernachtungskosten sind nicht erfasst.";

std::vector<std::string> foldingUnits(const std::string& text) {
    std::vector<std::string> units;
    bool glued = false;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = std::min(text.find(' ', start), text.size());
        std::string word = text.substr(start, end - start);
        if (glued) units.back() += " " + word;
        else units.push_back(word);
        glued = word == "§";
        start = end + 1;
    }
    return units;
}

std::string claimTitle(const Claim& claim) { return "Reisekosten " + std::to_string(claim.travelYear); }

std::string rulesText(const Claim& claim) {
    if (!claim.rules)
        return "Regeln des Programms für das Reisejahr " + std::to_string(claim.travelYear) +
               " (vor 1996 keine Regeln in korvane-tool): die Verpflegungskosten und Fahrtkosten wie die "
               "Ausdrucke V und K, mit den Pauschalen und dem Kilometersatz aus KORVAPAR.DAT, in DM; ohne "
               "Felder der Anlage N";
    const ClaimRules& r = *claim.rules;
    std::string period = r.firstYear == r.lastYear ? std::to_string(r.firstYear)
                                                   : std::to_string(r.firstYear) + " bis " + std::to_string(r.lastYear);
    return "Regeln des Jahres " + std::to_string(claim.rulesYear) + " (gültig " + period + "): " + r.source;
}

std::string otherRulesText(const Claim& claim) {
    if (claim.rulesYear == claim.travelYear) return "";
    return "Regeln des Jahres " + std::to_string(claim.rulesYear) + " angewandt auf die Reisetage von " +
           std::to_string(claim.travelYear) + " (--rules " + std::to_string(claim.rulesYear) + ")";
}

std::string noCutsText(const Claim& claim) {
    if (claim.rules && cutsForMeals(*claim.rules)) return "";
    return "keine: gestellte Mahlzeiten kürzen die Pauschalen erst nach den Regeln ab 2014";
}

std::string lumpSumText(const Claim& claim) {
    if (!claim.rules) return "";
    Cents lumpSum = claim.rules->lumpSum;
    std::string of = "Arbeitnehmer-Pauschbetrag von " + roundMoneyText(lumpSum, claim.currency);
    if (claim.total == lumpSum) return "genau der " + of;
    std::string difference = moneyText(claim.total > lumpSum ? claim.total - lumpSum : lumpSum - claim.total,
                                       claim.currency);
    return difference + (claim.total > lumpSum ? " über dem " : " unter dem ") + of;
}

}  // namespace tool
