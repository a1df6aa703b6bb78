// The scratch folder the benchmark binary works in: the parameter file and
// a year file of 365 days, and the printer file LPT1 as a link to
// /dev/null, so that every printed byte still goes through its write call
// but no device or disk is timed. The three printouts of the year, as
// the program wrote them into a real LPT1 first, are kept beside it.
#pragma once

namespace benchScratch {

// The bytes each printed report sends to the printer, counted once into a
// real file before LPT1 became the link.
extern long logbookBytes;
extern long mileageCostBytes;
extern long mealStatementBytes;
// The logbook, the mileage costs and the meal statement of the year.
extern const char* const yearPrintoutFile;

}  // namespace benchScratch
