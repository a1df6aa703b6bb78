#include "tool/exchange/report_export.h"

#include "parameters/parameter_set.h"
#include "reports/meal_rules.h"
#include "reports/mileage_figures.h"
#include "tool/exchange/csv_format.h"
#include "tool/exchange/json_values.h"
#include "tool/text_conversion.h"
#include "travel/trip_kinds.h"

namespace tool {

namespace {

// An amount as the printout writes it: two decimals.
std::string money(const Real48& value, char mark) { return decimalText(value, 2, mark); }
Json moneyJson(const Real48& value) { return decimalJson(money(value, '.')); }

// What the brackets of absence hours are; the errands count from five
// hours on, without an upper bound.
const char* const bracketHours[reports::mealBracketCount] = {"5 bis unter 7 Stunden", "7 bis unter 10 Stunden",
                                                             "10 bis unter 12 Stunden", "ab 12 Stunden"};
const char* const errandHours = "ab 5 Stunden";

struct TripSection {
    unsigned char kind;
    const char* title;  // CSV
    const char* name;   // JSON
};
const TripSection tripSections[2] = {{travel::tripKind::oneDayTrip, "Eintagesdienstreisen", "oneDayTrips"},
                                     {travel::tripKind::multiDayTrip, "Mehrtagesdienstreisen", "multiDayTrips"}};

Json mealLineJson(const reports::MealLine& line) {
    Json j = Json::object();
    j["days"] = line.days;
    j["rate"] = moneyJson(line.rate);
    j["amount"] = moneyJson(line.amount);
    return j;
}

}  // namespace

std::string mileageExport(ExportFormat format) {
    reports::sumMonthKilometers();
    const Real48& rate = parameters::parameterSet.kilometerRate;
    if (format == ExportFormat::json) {
        Json document = exportHead();
        Json months = Json::array();
        for (int m = 1; m <= 12; ++m) {
            Json month = Json::object();
            month["month"] = m;
            month["name"] = utf8Of(reports::monthName(m));
            month["kilometers"] = reports::monthKilometers[m];
            month["amount"] = moneyJson(reports::mileageAmount(reports::monthKilometers[m]));
            months.push_back(std::move(month));
        }
        document["months"] = std::move(months);
        Json total = Json::object();
        total["kilometers"] = reports::yearKilometers;
        total["amount"] = moneyJson(reports::mileageAmount(reports::yearKilometers));
        document["total"] = std::move(total);
        return jsonText(document);
    }
    const CsvDialect& d = csvDialectOf(format);
    std::string out = csvStart(d);
    appendCsvRecord(out, {"Monat", "Kilometer", "DM je km", "Betrag DM"}, d);
    auto row = [&](const std::string& name, std::int32_t kilometers) {
        appendCsvRecord(out,
                        {name, std::to_string(kilometers), money(rate, d.decimalMark),
                         money(reports::mileageAmount(kilometers), d.decimalMark)},
                        d);
    };
    for (int m = 1; m <= 12; ++m) row(utf8Of(reports::monthName(m)), reports::monthKilometers[m]);
    row("Gesamt", reports::yearKilometers);
    return out;
}

std::string mealsExport(ExportFormat format) {
    reports::MealLine errands = reports::computeErrandMeals();
    reports::TripMeals trips[2] = {reports::computeTripMeals(tripSections[0].kind),
                                   reports::computeTripMeals(tripSections[1].kind)};
    reports::MealTotals totals{errands.amount, trips[0].total, trips[1].total};
    Real48 grand = reports::grandTotal(totals);
    if (format == ExportFormat::json) {
        Json document = exportHead();
        Json errandJson = Json::object();
        errandJson["hours"] = errandHours;
        errandJson.update(mealLineJson(errands));
        document["errands"] = std::move(errandJson);
        for (int s = 0; s < 2; ++s) {
            Json brackets = Json::array();
            for (int b = 0; b < reports::mealBracketCount; ++b) {
                Json line = Json::object();
                line["hours"] = bracketHours[b];
                line.update(mealLineJson(trips[s].lines[b]));
                brackets.push_back(std::move(line));
            }
            Json section = Json::object();
            section["brackets"] = std::move(brackets);
            section["total"] = moneyJson(trips[s].total);
            document[tripSections[s].name] = std::move(section);
        }
        document["grandTotal"] = moneyJson(grand);
        return jsonText(document);
    }
    const CsvDialect& d = csvDialectOf(format);
    char mark = d.decimalMark;
    std::string out = csvStart(d);
    appendCsvRecord(out, {"Abschnitt", "Abwesenheit", "Tage", "DM je Tag", "Betrag DM"}, d);
    auto line = [&](const std::string& section, const std::string& hours, const reports::MealLine& l) {
        appendCsvRecord(out, {section, hours, std::to_string(l.days), money(l.rate, mark), money(l.amount, mark)}, d);
    };
    line("Dienstgänge", errandHours, errands);
    for (int s = 0; s < 2; ++s) {
        for (int b = 0; b < reports::mealBracketCount; ++b)
            line(tripSections[s].title, bracketHours[b], trips[s].lines[b]);
        appendCsvRecord(out, {tripSections[s].title, "zusammen", "", "", money(trips[s].total, mark)}, d);
    }
    appendCsvRecord(out, {"Gesamt", "", "", "", money(grand, mark)}, d);
    return out;
}

}  // namespace tool
