#include "tool/claim/claim_rules.h"

namespace tool {

namespace {

constexpr Currency DM = Currency::mark;
constexpr Currency EUR = Currency::euro;
constexpr PartDayRule hours = PartDayRule::hourBrackets;
constexpr PartDayRule travelDays = PartDayRule::arrivalAndDeparture;

// Years, currency, part days; 24 h, long day, short day; cuts in per cent
// (breakfast, lunch, dinner); per km; Pauschbetrag; the sources. Amounts
// in Pfennig or cent.
const ClaimRules table[] = {
    // § 4 Abs. 5 Satz 1 Nr. 5 EStG as of the Jahressteuergesetz 1996 (for
    // employees through § 9 Abs. 5 EStG): 46 / 20 / 10 DM for 24 h, at
    // least 14 h, at least 8 h. The kilometre rate of R 38 Abs. 1 LStR
    // (0.52 DM). § 9a Satz 1 Nr. 1 EStG: 2,000 DM.
    {1996, 2001, DM, hours, 4600, 2000, 1000, 0, 0, 0, 52, 200000,
     "§ 4 Abs. 5 Satz 1 Nr. 5 EStG (JStG 1996), R 38 Abs. 1 LStR, § 9a Satz 1 Nr. 1 EStG"},
    // The same provisions in euro by the Steuer-Euroglättungsgesetz of
    // 19.12.2000: 24 / 12 / 6 €; 0.30 € per km (R 38 Abs. 1 LStR 2002);
    // Pauschbetrag 1,044 €.
    {2002, 2003, EUR, hours, 2400, 1200, 600, 0, 0, 0, 30, 104400,
     "§ 4 Abs. 5 Satz 1 Nr. 5 EStG (StEuglG), R 38 Abs. 1 LStR, § 9a Satz 1 Nr. 1 EStG"},
    // Pauschbetrag 920 € by the Haushaltsbegleitgesetz 2004; the
    // kilometre rate from 2008 in R 9.5 Abs. 1 LStR.
    {2004, 2010, EUR, hours, 2400, 1200, 600, 0, 0, 0, 30, 92000,
     "§ 4 Abs. 5 Satz 1 Nr. 5 EStG, R 38 Abs. 1 LStR (ab 2008 R 9.5 Abs. 1 LStR), § 9a Satz 1 Nr. 1 EStG "
     "(HBeglG 2004)"},
    // Pauschbetrag 1,000 € by the Steuervereinfachungsgesetz 2011.
    {2011, 2013, EUR, hours, 2400, 1200, 600, 0, 0, 0, 30, 100000,
     "§ 4 Abs. 5 Satz 1 Nr. 5 EStG, R 9.5 Abs. 1 LStR, § 9a Satz 1 Nr. 1 Buchst. a EStG (StVereinfG 2011)"},
    // § 9 Abs. 4a EStG as of the law of 20.02.2013 on the reform of travel
    // expenses: 24 € for 24 h, 12 € for an arrival or departure day and
    // for more than 8 h; cuts of 20 / 40 / 40 % of the 24-hour rate
    // (Satz 8); the kilometre rate of § 9 Abs. 1 Satz 3 Nr. 4a EStG with
    // § 5 Abs. 2 BRKG (0.30 €).
    {2014, 2019, EUR, travelDays, 2400, 1200, 1200, 20, 40, 40, 30, 100000,
     "§ 9 Abs. 4a EStG (Gesetz vom 20.02.2013), § 9 Abs. 1 Satz 3 Nr. 4a EStG mit § 5 BRKG, "
     "§ 9a Satz 1 Nr. 1 Buchst. a EStG"},
    // 28 / 14 / 14 € by the Jahressteuergesetz 2019 (law of 12.12.2019).
    {2020, 2021, EUR, travelDays, 2800, 1400, 1400, 20, 40, 40, 30, 100000,
     "§ 9 Abs. 4a EStG (JStG 2019), § 9 Abs. 1 Satz 3 Nr. 4a EStG mit § 5 BRKG, § 9a Satz 1 Nr. 1 Buchst. a EStG"},
    // Pauschbetrag 1,200 € by the Steuerentlastungsgesetz 2022.
    {2022, 2022, EUR, travelDays, 2800, 1400, 1400, 20, 40, 40, 30, 120000,
     "§ 9 Abs. 4a EStG (JStG 2019), § 9 Abs. 1 Satz 3 Nr. 4a EStG mit § 5 BRKG, § 9a Satz 1 Nr. 1 Buchst. a EStG "
     "(StEntlG 2022)"},
    // Pauschbetrag 1,230 € by the Jahressteuergesetz 2022.
    {2023, 2026, EUR, travelDays, 2800, 1400, 1400, 20, 40, 40, 30, 123000,
     "§ 9 Abs. 4a EStG (JStG 2019), § 9 Abs. 1 Satz 3 Nr. 4a EStG mit § 5 BRKG, § 9a Satz 1 Nr. 1 Buchst. a EStG "
     "(JStG 2022)"},
};

}  // namespace

const ClaimRules* claimRulesFor(int year) {
    for (const ClaimRules& rules : table)
        if (year >= rules.firstYear && year <= rules.lastYear) return &rules;
    return nullptr;
}

int firstRulesYear() { return table[0].firstYear; }
int lastRulesYear() { return table[sizeof table / sizeof table[0] - 1].lastYear; }

}  // namespace tool
