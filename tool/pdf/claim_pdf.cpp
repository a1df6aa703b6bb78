#include "tool/pdf/claim_pdf.h"

#include <cairo-ft.h>
#include <cairo.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "tool/claim/claim_money.h"
#include "tool/claim/claim_wording.h"
#include "tool/pdf/font_face.h"
#include "tool/pdf/pdf_document.h"
#include "tool/tool_error.h"

namespace tool {

namespace {

// The page in PostScript points.
constexpr double millimetre = 72.0 / 25.4;
constexpr double pageWidth = 595.28;  // A4
constexpr double pageHeight = 841.89;
constexpr double left = 20 * millimetre;
constexpr double right = pageWidth - 20 * millimetre;
constexpr double top = 18 * millimetre;
constexpr double bottom = pageHeight - 12 * millimetre;
constexpr double width = right - left;

constexpr double titleSize = 17, headingSize = 11, bodySize = 9.5, smallSize = 7.5;
constexpr double bodyPitch = 12.5, smallPitch = 9.5;

// The right edges of the figure columns of every table.
constexpr double countRight = left + 0.70 * width;
constexpr double rateRight = left + 0.85 * width;
constexpr double labelWidth = countRight - 40 - left;
// A row without count and rate: the label runs up to the amount.
constexpr double wideLabelWidth = rateRight - left;

struct Colour {
    double r, g, b;
};
constexpr Colour black{0, 0, 0};
constexpr Colour accent{0.16, 0.33, 0.55};
constexpr Colour headerFill{0.91, 0.93, 0.96};
constexpr Colour ruleGrey{0.6, 0.6, 0.6};
constexpr Colour bar{69 / 255.0, 115 / 255.0, 173 / 255.0};
constexpr Colour quiet{0.3, 0.3, 0.3};

// The two faces, loaded once for the process and kept to its end.
struct Faces {
    cairo_font_face_t* regular;
    cairo_font_face_t* bold;
};

const Faces& faces() {
    static const Faces loaded{cairo_ft_font_face_create_for_ft_face(openFontFace("DejaVu Sans").face, 0),
                              cairo_ft_font_face_create_for_ft_face(openFontFace("DejaVu Sans", true).face, 0)};
    return loaded;
}

const char* const monthAbbreviations[12] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                            "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

// The pages of one claim: a cursor running down the page, a new page
// when the next block does not fit above the foot.
class ClaimPages {
public:
    ClaimPages(cairo_t* cr, const Claim& claim, const std::string& sealLine) : cr_(cr), claim_(claim) {
        font(false, smallSize);
        for (const std::string& text : {rulesText(claim) + ".", std::string(calculationAidText)})
            for (const std::string& line : wrap(text, width)) foot_.push_back({line, smallSize});
        if (!sealLine.empty()) {
            double size;
            for (const std::string& line : fitted(sealLine, false, smallSize, width, size))
                foot_.push_back({line, size});
        }
        footTop_ = bottom - static_cast<double>(foot_.size()) * smallPitch - 6;
        y_ = top;
    }

    void font(bool bold, double size) {
        cairo_set_font_face(cr_, bold ? faces().bold : faces().regular);
        cairo_set_font_size(cr_, size);
    }
    void colour(Colour c) { cairo_set_source_rgb(cr_, c.r, c.g, c.b); }

    // A line across the text's width at height y, in the colour set.
    void rule(double y, double width) {
        cairo_set_line_width(cr_, width);
        cairo_move_to(cr_, left, y);
        cairo_line_to(cr_, right, y);
        cairo_stroke(cr_);
    }

    double textWidth(const std::string& text) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr_, text.c_str(), &extents);
        return extents.x_advance;
    }
    void show(const std::string& text, double x, double baseline) {
        cairo_move_to(cr_, x, baseline);
        cairo_show_text(cr_, text.c_str());
    }
    void showRight(const std::string& text, double xRight, double baseline) {
        show(text, xRight - textWidth(text), baseline);
    }

    // The text folded at blanks into lines no wider than maxWidth in the
    // current font; a word wider than that is cut between its letters.
    std::vector<std::string> wrap(const std::string& text, double maxWidth) {
        std::vector<std::string> lines;
        std::string current;
        for (std::string word : foldingUnits(text)) {
            while (textWidth(word) > maxWidth) {
                std::size_t cut = widestStart(word, maxWidth);
                if (!current.empty()) lines.push_back(current);
                lines.push_back(word.substr(0, cut));
                current.clear();
                word = word.substr(cut);
            }
            std::string longer = current.empty() ? word : current + " " + word;
            if (!current.empty() && textWidth(longer) > maxWidth) {
                lines.push_back(current);
                current = word;
            } else {
                current = longer;
            }
        }
        lines.push_back(current);
        return lines;
    }

    // The length of the longest start of word no wider than maxWidth, cut
    // between UTF-8 characters; one character at least.
    std::size_t widestStart(const std::string& word, double maxWidth) {
        std::size_t cut = 0;
        for (std::size_t next = 1; next <= word.size(); ++next) {
            if (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80) continue;
            if (cut > 0 && textWidth(word.substr(0, next)) > maxWidth) break;
            cut = next;
        }
        return cut;
    }

    // A line that is wider than maxWidth at size set smaller, down to
    // leastShare of it, as the seal line of print's pages; where it is too
    // wide even so, folded at that size. The font is left at setSize.
    std::vector<std::string> fitted(const std::string& text, bool bold, double size, double maxWidth,
                                    double& setSize) {
        constexpr double leastShare = 0.6;
        font(bold, size);
        double wide = textWidth(text);
        // A little below the exact share: widths do not shrink quite in step.
        setSize = wide <= maxWidth ? size : std::max(leastShare * size, 0.995 * size * maxWidth / wide);
        font(bold, setSize);
        return wrap(text, maxWidth);
    }

    // Room for a block of the height, on a new page when this one is full.
    void room(double height) {
        if (y_ + height <= footTop_ - 4) return;
        // The block goes on in the font and colour it was set in.
        cairo_save(cr_);
        finishPage();
        font(true, headingSize);
        colour(accent);
        show(claimTitle(claim_) + " (Fortsetzung)", left, y_ + headingSize);
        cairo_restore(cr_);
        y_ += headingSize + 14;
    }

    void gap(double points) { y_ += points; }

    void title() {
        font(true, titleSize);
        colour(accent);
        show(claimTitle(claim_), left, y_ + titleSize);
        y_ += titleSize + 8;
        font(false, bodySize);
        colour(black);
        bool law = claim_.rules != nullptr;
        std::vector<std::string> lines = {
            std::string(totalLabel) + (law ? " für die Anlage N" : ", nach den Regeln des Programms"),
            (claim_.userName.empty() ? "" : claim_.userName + ", ") + "Fahrtendatei " + claim_.yearFile};
        if (!otherRulesText(claim_).empty()) lines.push_back(otherRulesText(claim_));
        if (law) lines.push_back("Jeder Betrag steht unter der Bezeichnung seines Feldes in der Anlage N.");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            double size;
            for (const std::string& line :
                 fitted(lines[i], i == 2 && !otherRulesText(claim_).empty(), bodySize, width, size)) {
                show(line, left, y_ + bodySize);
                y_ += bodyPitch;
            }
        }
        y_ += 6;
    }

    void heading(const std::string& text, double blockHeight) {
        room(headingSize + 10 + blockHeight);
        font(true, headingSize);
        colour(accent);
        show(text, left, y_ + headingSize);
        y_ += headingSize + 4;
        rule(y_, 0.8);
        y_ += 5;
        colour(black);
    }

    // The head row of a table: the label column, then three figures.
    void tableHead(const std::string& label, const std::string& count, const std::string& rate) {
        colour(headerFill);
        cairo_rectangle(cr_, left, y_, width, bodyPitch + 3);
        cairo_fill(cr_);
        colour(quiet);
        font(true, smallSize + 0.5);
        double baseline = y_ + bodyPitch - 1;
        show(label, left + 4, baseline);
        showRight(count, countRight, baseline);
        showRight(rate, rateRight, baseline);
        showRight("Betrag", right - 4, baseline);
        y_ += bodyPitch + 6;
        colour(black);
    }

    // A row: the label folded into its column, the figures on its first line.
    void tableRow(const std::string& label, const std::string& count, const std::string& rate,
                  const std::string& amount, bool bold = false) {
        font(bold, bodySize);
        std::vector<std::string> lines = wrap(label, count.empty() && rate.empty() ? wideLabelWidth : labelWidth);
        room(static_cast<double>(lines.size()) * bodyPitch + 2);
        double baseline = y_ + bodySize;
        for (std::size_t i = 0; i < lines.size(); ++i)
            show(lines[i], left + 4, baseline + static_cast<double>(i) * bodyPitch);
        showRight(count, countRight, baseline);
        showRight(rate, rateRight, baseline);
        showRight(amount, right - 4, baseline);
        y_ += static_cast<double>(lines.size()) * bodyPitch + 2;
    }

    void thinRule() {
        colour(ruleGrey);
        rule(y_ - 1, 0.4);
        colour(black);
        y_ += 2;
    }

    // Folded to the width; with a mark ("–") before the first line, the
    // others indented by its width.
    void paragraph(const std::string& text, const std::string& mark = "") {
        font(false, bodySize);
        double indent = 4 + (mark.empty() ? 0 : textWidth(mark + " "));
        std::vector<std::string> lines = wrap(text, right - left - indent - 4);
        room(static_cast<double>(lines.size()) * bodyPitch);
        if (!mark.empty()) show(mark, left + 4, y_ + bodySize);
        for (const std::string& line : lines) {
            show(line, left + indent, y_ + bodySize);
            y_ += bodyPitch;
        }
    }

    // Twelve bars, one per month, scaled to the longest; the kilometres
    // above each bar and the month below.
    void kilometreChart() {
        constexpr double chartHeight = 72;
        room(chartHeight + 46);
        font(false, smallSize);
        colour(quiet);
        long long year = 0;
        std::int32_t most = 0;
        for (int m = 1; m <= 12; ++m) {
            year += claim_.monthKilometers[m];
            most = std::max(most, claim_.monthKilometers[m]);
        }
        show("Kilometer je Monat, zusammen " + germanNumber(year) + " km", left + 4, y_ + smallSize);
        double base = y_ + 26 + chartHeight;
        double slot = width / 12;
        for (int m = 1; m <= 12; ++m) {
            std::int32_t km = claim_.monthKilometers[m];
            double x = left + (m - 1) * slot;
            double height = km > 0 && most > 0 ? chartHeight * km / most : 0;
            if (height > 0) {
                colour(bar);
                cairo_rectangle(cr_, x + slot * 0.19, base - height, slot * 0.62, height);
                cairo_fill(cr_);
            }
            colour(black);
            std::string value = germanNumber(km);
            show(value, x + (slot - textWidth(value)) / 2, base - height - 3);
            colour(quiet);
            show(monthAbbreviations[m - 1], x + (slot - textWidth(monthAbbreviations[m - 1])) / 2,
                 base + 4 + smallSize);
        }
        colour(ruleGrey);
        rule(base, 0.6);
        colour(black);
        y_ = base + 4 + smallSize + 8;
    }

    // The foot of the page, then the page itself.
    void finishPage() {
        font(false, smallSize);
        colour(ruleGrey);
        rule(footTop_, 0.4);
        colour(quiet);
        double baseline = footTop_ + 6 + smallSize;
        for (const auto& [line, size] : foot_) {
            cairo_set_font_size(cr_, size);
            show(line, left, baseline);
            baseline += smallPitch;
        }
        colour(black);
        cairo_show_page(cr_);
        y_ = top;
    }

    double y() const { return y_; }

private:
    cairo_t* cr_;
    const Claim& claim_;
    std::vector<std::pair<std::string, double>> foot_;  // each line with its size
    double footTop_;
    double y_;
};

std::string money(const Claim& claim, Cents amount) { return moneyText(amount, claim.currency); }

void drawClaim(ClaimPages& p, const Claim& claim) {
    bool law = claim.rules != nullptr;
    p.title();

    double lineBlock = bodyPitch * 2 + 2;
    p.heading(law ? mealsTitle : "Verpflegungskosten", bodyPitch + 6 + 2 * lineBlock);
    p.tableHead(law ? "Feld der Anlage N" : "Reiseart und Abwesenheit", "Tage", "Satz");
    for (const ClaimLine& l : claim.meals)
        p.tableRow(l.formField.empty() ? l.position : l.formField, std::to_string(l.count), money(claim, l.rate),
                   money(claim, l.amount));
    p.thinRule();
    p.tableRow("zusammen", "", "", money(claim, claim.mealTotal), true);
    p.gap(8);

    p.heading(cutsField, bodyPitch * 3);
    if (claim.cuts.empty()) {
        p.paragraph(noCutsText(claim));
    } else {
        p.tableHead("Vom Arbeitgeber gestellte Mahlzeit", "Anzahl", "je Mahlzeit");
        for (const ClaimLine& l : claim.cuts)
            p.tableRow(l.position, std::to_string(l.count), money(claim, l.rate), money(claim, l.amount));
        p.thinRule();
        p.tableRow(claim.cutsCapped ? "zusammen, höchstens die Verpflegungsmehraufwendungen" : "zusammen", "", "",
                   money(claim, claim.cutTotal), true);
    }
    p.gap(8);

    p.heading(law ? "Fahrtkosten mit dem eigenen Pkw" : "Fahrtkosten", bodyPitch * 2 + 130);
    p.tableHead(law ? "Feld der Anlage N" : "Position", "Kilometer", "je km");
    p.tableRow(law ? mileageField : claim.mileage.position, germanNumber(claim.mileage.count),
               money(claim, claim.mileage.rate), money(claim, claim.mileage.amount));
    p.gap(8);
    p.kilometreChart();
    p.gap(4);

    p.heading("Summe", bodyPitch * 6);
    p.tableRow(law ? mealsTitle : "Verpflegungskosten", "", "", money(claim, claim.mealTotal));
    p.tableRow(std::string("− ") + cutsField, "", "", money(claim, claim.cutTotal));
    p.tableRow(std::string("+ ") + (law ? mileageField : "Fahrtkosten"), "", "", money(claim, claim.mileage.amount));
    p.tableRow(std::string("− ") + refundsField, "", "", money(claim, claim.refunds));
    p.thinRule();
    p.tableRow(std::string("= ") + totalLabel, "", "", money(claim, claim.total), true);
    if (law) {
        p.gap(3);
        p.paragraph(lumpSumText(claim) + ". " + lumpSumRemark);
    }

    if (!claim.notes.empty()) {
        p.gap(8);
        p.heading("Hinweise", bodyPitch * 2);
        for (const std::string& note : claim.notes) {
            p.paragraph(note, "–");
            p.gap(2);
        }
    }
    p.finishPage();
}

}  // namespace

std::string renderClaimPdf(const Claim& claim, const std::string& sealLine) {
    std::string pdf;
    cairo_t* cr = beginPdf(pdf, pageWidth, pageHeight, claimTitle(claim), "korvane-tool " KORVANE_VERSION);
    {
        ClaimPages pages(cr, claim, sealLine);
        drawClaim(pages, claim);
    }
    finishPdf(cr);
    return pdf;
}

}  // namespace tool
