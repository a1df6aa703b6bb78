// The German sentences that every output of a claim carries: its title,
// the rules applied, the total against the Arbeitnehmer-Pauschbetrag and
// that it is a calculation aid.
#pragma once
#include <string>
#include <vector>

#include "tool/claim/claim.h"

namespace tool {

inline constexpr const char* mealsTitle = "Verpflegungsmehraufwendungen";
inline constexpr const char* totalLabel = "Werbungskosten aus Auswärtstätigkeiten";

// "Reisekosten 2014".
std::string claimTitle(const Claim& claim);
// "Regeln des Jahres 2014 (gültig 2014 bis 2019): § 9 Abs. 4a EStG …", or
// that the figures are the program's own.
std::string rulesText(const Claim& claim);
// "Regeln des Jahres 2020 angewandt auf die Reisetage von 2014 (--rules
// 2020)"; empty when the rules are those of the travel year.
std::string otherRulesText(const Claim& claim);
// Why the cut section is empty under rules before 2014; empty otherwise.
std::string noCutsText(const Claim& claim);
// "692,50 € unter dem Arbeitnehmer-Pauschbetrag von 1.000 €"; empty for the
// program's own figures, which the table gives no Pauschbetrag for.
std::string lumpSumText(const Claim& claim);
// What the Pauschbetrag covers.
extern const char* const lumpSumRemark;
// A calculation aid, not tax advice, and what the logbook cannot show.
extern const char* const calculationAidText;

// The pieces a text may be folded between: its words, but "§" kept with
// the number behind it.
std::vector<std::string> foldingUnits(const std::string& text);

}  // namespace tool
