#include "tool/claim/claim_money.h"

namespace tool {

namespace {

// The digits of a magnitude, a mark between every three from the right.
std::string grouped(unsigned long long value, const char* mark) {
    std::string digits = std::to_string(value), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += mark;
        out += digits[i];
    }
    return out;
}

unsigned long long magnitude(long long value) {
    return value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}

std::string amountText(Cents amount, const char* thousands, char decimal) {
    unsigned long long cents = magnitude(amount);
    std::string fraction = std::to_string(cents % 100);
    if (fraction.size() < 2) fraction.insert(0, "0");
    return (amount < 0 ? "-" : "") + grouped(cents / 100, thousands) + decimal + fraction;
}

}  // namespace

std::string germanAmount(Cents amount) { return amountText(amount, ".", ','); }
std::string plainAmount(Cents amount) { return amountText(amount, "", '.'); }

std::string germanNumber(long long number) { return (number < 0 ? "-" : "") + grouped(magnitude(number), "."); }

std::string moneyText(Cents amount, Currency currency) {
    return germanAmount(amount) + " " + currencySign(currency);
}

std::string roundMoneyText(Cents amount, Currency currency) {
    if (amount % 100 != 0) return moneyText(amount, currency);
    return germanNumber(amount / 100) + " " + currencySign(currency);
}

const char* currencySign(Currency currency) { return currency == Currency::euro ? "€" : "DM"; }
const char* currencyCode(Currency currency) { return currency == Currency::euro ? "EUR" : "DM"; }

}  // namespace tool
