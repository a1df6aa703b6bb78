// The amounts of a claim as text: the German form of the text output, the
// PDF and csv-de (1.230,00), the plain form of csv and JSON (1230.00).
#pragma once
#include <string>

#include "tool/claim/claim_rules.h"

namespace tool {

// Points between thousands, a decimal comma, two decimals.
std::string germanAmount(Cents amount);
// A decimal point, two decimals, nothing between thousands.
std::string plainAmount(Cents amount);
// A whole number with points between thousands: "12.345".
std::string germanNumber(long long number);
// "1.230,00 €", "46,00 DM".
std::string moneyText(Cents amount, Currency currency);
// A whole amount without decimals, as the law names it: "1.230 €"; with
// them where it has cents.
std::string roundMoneyText(Cents amount, Currency currency);

const char* currencySign(Currency currency);  // "€", "DM"
const char* currencyCode(Currency currency);  // "EUR", "DM"

}  // namespace tool
