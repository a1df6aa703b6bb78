#include "tool/claim/claim_export.h"

#include "tool/claim/claim_money.h"
#include "tool/claim/claim_wording.h"
#include "tool/exchange/json_values.h"

namespace tool {

namespace {

Json amountJson(Cents amount) { return decimalJson(plainAmount(amount)); }

Json lineJson(const ClaimLine& line, const char* countName) {
    Json j = Json::object();
    j["position"] = line.position;
    if (!line.formField.empty()) j["formField"] = line.formField;
    j[countName] = line.count;
    j["rate"] = amountJson(line.rate);
    j["amount"] = amountJson(line.amount);
    return j;
}

}  // namespace

std::string claimCsv(const Claim& claim, const CsvDialect& d) {
    bool german = d.decimalMark == ',';
    auto amount = [german](Cents a) { return german ? germanAmount(a) : plainAmount(a); };
    const std::string currency = currencyCode(claim.currency);
    std::string out = csvStart(d);
    appendCsvRecord(out, {"Abschnitt", "Position", "Anzahl", "Satz", "Betrag", "Währung", "Feld der Anlage N"}, d);
    auto row = [&](const std::string& section, const ClaimLine& l) {
        appendCsvRecord(out, {section, l.position, std::to_string(l.count), amount(l.rate), amount(l.amount), currency,
                              l.formField},
                        d);
    };
    auto sum = [&](const std::string& section, const std::string& position, Cents a, const std::string& field) {
        appendCsvRecord(out, {section, position, "", "", amount(a), currency, field}, d);
    };
    auto text = [&](const std::string& section, const std::string& what) {
        appendCsvRecord(out, {section, what, "", "", "", "", ""}, d);
    };
    bool law = claim.rules != nullptr;
    const std::string meals = law ? mealsTitle : "Verpflegungskosten";
    if (!otherRulesText(claim).empty()) text("Regeln", otherRulesText(claim));
    for (const ClaimLine& l : claim.meals) row(meals, l);
    sum(meals, "zusammen", claim.mealTotal, "");
    for (const ClaimLine& l : claim.cuts) row("Mahlzeitengestellung", l);
    sum("Mahlzeitengestellung", claim.cuts.empty() ? noCutsText(claim) : "zusammen", claim.cutTotal,
        claim.cuts.empty() ? "" : cutsField);
    row("Fahrtkosten", claim.mileage);
    sum("Erstattungen", "steuerfrei ersetzt", claim.refunds, law ? refundsField : "");
    sum("Summe", totalLabel, claim.total, "");
    if (law) sum("Arbeitnehmer-Pauschbetrag", lumpSumText(claim), claim.rules->lumpSum, "");
    text("Regeln", rulesText(claim));
    for (const std::string& note : claim.notes) text("Hinweis", note);
    text("Hinweis", calculationAidText);
    return out;
}

std::string claimJson(const Claim& claim) {
    Json document = exportHead(claim.parameters);
    document["travelYear"] = claim.travelYear;
    document["rulesYear"] = claim.rulesYear;
    Json rules = Json::object();
    rules["text"] = rulesText(claim);
    if (claim.rules) {
        rules["firstYear"] = claim.rules->firstYear;
        rules["lastYear"] = claim.rules->lastYear;
        rules["source"] = claim.rules->source;
    }
    rules["programRules"] = claim.rules == nullptr;
    if (!otherRulesText(claim).empty()) rules["otherYear"] = otherRulesText(claim);
    document["rules"] = std::move(rules);
    document["currency"] = currencyCode(claim.currency);

    Json meals = Json::array();
    for (const ClaimLine& l : claim.meals) meals.push_back(lineJson(l, "days"));
    document["meals"] = std::move(meals);
    document["mealTotal"] = amountJson(claim.mealTotal);
    Json cuts = Json::array();
    for (const ClaimLine& l : claim.cuts) cuts.push_back(lineJson(l, "meals"));
    document["mealCuts"] = std::move(cuts);
    document["mealCutTotal"] = amountJson(claim.cutTotal);
    Json mileage = lineJson(claim.mileage, "kilometers");
    Json months = Json::array();
    for (int m = 1; m <= 12; ++m) months.push_back(claim.monthKilometers[m]);
    mileage["months"] = std::move(months);
    document["mileage"] = std::move(mileage);
    Json refunds = Json::object();
    if (claim.rules) refunds["formField"] = refundsField;
    refunds["amount"] = amountJson(claim.refunds);
    document["refunds"] = std::move(refunds);
    document["total"] = amountJson(claim.total);
    if (claim.rules) {
        Json lumpSum = Json::object();
        lumpSum["amount"] = amountJson(claim.rules->lumpSum);
        lumpSum["difference"] = amountJson(claim.total - claim.rules->lumpSum);
        lumpSum["text"] = lumpSumText(claim);
        document["lumpSum"] = std::move(lumpSum);
    }
    Json notes = Json::array();
    for (const std::string& note : claim.notes) notes.push_back(note);
    document["notes"] = std::move(notes);
    document["calculationAid"] = calculationAidText;
    return jsonText(document);
}

}  // namespace tool
