#include "tool/exchange/report_export.h"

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

std::string mileageExport(travel::Days days, const parameters::ParameterSet& parameters, ExportFormat format) {
    reports::KilometerSums sums = reports::sumMonthKilometers(days);
    const Real48& rate = parameters.kilometerRate;
    if (format == ExportFormat::json) {
        Json document = exportHead(parameters);
        Json months = Json::array();
        for (int m = 1; m <= 12; ++m) {
            Json month = Json::object();
            month["month"] = m;
            month["name"] = utf8Of(reports::monthName(m));
            month["kilometers"] = sums.month[m];
            month["amount"] = moneyJson(reports::mileageAmount(sums.month[m], rate));
            months.push_back(std::move(month));
        }
        document["months"] = std::move(months);
        Json total = Json::object();
        total["kilometers"] = sums.year;
        total["amount"] = moneyJson(reports::mileageAmount(sums.year, rate));
        document["total"] = std::move(total);
        return jsonText(document);
    }
    const CsvDialect& d = csvDialectOf(format);
    std::string out = csvStart(d);
    appendCsvRecord(out, {"Monat", "Kilometer", "DM je km", "Betrag DM"}, d);
    auto row = [&](const std::string& name, std::int32_t kilometers) {
        appendCsvRecord(out,
                        {name, std::to_string(kilometers), money(rate, d.decimalMark),
                         money(reports::mileageAmount(kilometers, rate), d.decimalMark)},
                        d);
    };
    for (int m = 1; m <= 12; ++m) row(utf8Of(reports::monthName(m)), sums.month[m]);
    row("Gesamt", sums.year);
    return out;
}

std::string mealsExport(travel::Days days, const parameters::ParameterSet& parameters, ExportFormat format) {
    reports::MealLine errands = reports::computeErrandMeals(days, parameters);
    reports::TripMeals trips[2] = {reports::computeTripMeals(days, tripSections[0].kind, parameters),
                                   reports::computeTripMeals(days, tripSections[1].kind, parameters)};
    reports::MealTotals totals{errands.amount, trips[0].total, trips[1].total};
    Real48 grand = reports::grandTotal(totals);
    if (format == ExportFormat::json) {
        Json document = exportHead(parameters);
        Json errandJson = Json::object();
        errandJson["hours"] = reports::errandHours;
        errandJson.update(mealLineJson(errands));
        document["errands"] = std::move(errandJson);
        for (int s = 0; s < 2; ++s) {
            Json brackets = Json::array();
            for (int b = 0; b < reports::mealBracketCount; ++b) {
                Json line = Json::object();
                line["hours"] = reports::mealBracketHours[b];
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
    line("Dienstgänge", reports::errandHours, errands);
    for (int s = 0; s < 2; ++s) {
        for (int b = 0; b < reports::mealBracketCount; ++b)
            line(tripSections[s].title, reports::mealBracketHours[b], trips[s].lines[b]);
        appendCsvRecord(out, {tripSections[s].title, "zusammen", "", "", money(trips[s].total, mark)}, d);
    }
    appendCsvRecord(out, {"Gesamt", "", "", "", money(grand, mark)}, d);
    return out;
}

}  // namespace tool
