#include "reports/HandRecordPage.h"

#include <array>
#include <string_view>

#include "data/DayNumber.h"
#include "hands/BoardConditions.h"
#include "hands/HandStatistics.h"

namespace tarvo::reports {

namespace {

// Phone first: one board across, more as the window widens; hands round a compass, the long
// holdings wrapping inside their column; in print, two across and never split.
constexpr std::string_view kStyle =
    "*{box-sizing:border-box}"
    "body{margin:0;padding:.5rem;font:16px/1.35 'Liberation Sans',Arial,sans-serif;"
    "color:#111;background:#fff}"
    "header,footer{text-align:center}header p,footer p{margin:.15rem 0}"
    "h1{font-size:1.35rem;margin:.2rem 0}"
    ".x{position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);"
    "white-space:nowrap}"
    "main{display:grid;grid-template-columns:repeat(auto-fill,minmax(min(100%,19rem),1fr));"
    "gap:.75rem;margin:.75rem 0}"
    ".bd{border:1px solid #777;border-radius:4px;padding:.4rem;min-width:0;"
    "break-inside:avoid;page-break-inside:avoid}"
    "h2{font-size:1.1rem;margin:0 0 .2rem}"
    ".dl{display:grid;grid-template-columns:repeat(3,minmax(0,1fr));gap:.2rem .4rem}"
    ".i{grid-area:1/1;margin:0;font-size:.85rem}"
    ".N{grid-area:1/2/2/4}.W{grid-area:2/1}.E{grid-area:2/3}.S{grid-area:3/2/4/4}"
    "h3{font-size:.8rem;font-weight:normal;color:#444;margin:0}"
    "ul{list-style:none;margin:0;padding:0}"
    "li{display:flex;overflow-wrap:anywhere}"
    "li span{flex:none;width:1.1em}"
    ".r{color:#c00}"
    "table{border-collapse:collapse;margin:.4rem 0 0;font-size:.85rem}"
    "caption{text-align:left}"
    "th,td{border:1px solid #aaa;padding:0 .35rem;text-align:center}"
    ".par{margin:.2rem 0 0;font-size:.85rem}"
    "@media print{body{font-size:10pt;padding:0}main{grid-template-columns:1fr 1fr}}";

struct SuitText {
    Suit suit;
    std::string_view symbol;
    std::string_view name;
    bool red;
};
constexpr std::array<SuitText, 4> kSuits{{{Suit::Spades, "\u2660", "spades", false},
                                          {Suit::Hearts, "\u2665", "hearts", true},
                                          {Suit::Diamonds, "\u2666", "diamonds", true},
                                          {Suit::Clubs, "\u2663", "clubs", false}}};
constexpr std::array<Seat, 4> kClockwise{Seat::North, Seat::East, Seat::South, Seat::West};

// Text as HTML shows it: markup characters escaped, control characters left out.
void appendText(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
                    out.push_back(c);
        }
    }
}

// <tag>text</tag> when the text has any.
void appendLine(std::string& out, std::string_view tag, std::string_view text) {
    if (text.find_first_not_of(' ') == std::string_view::npos)
        return;
    out += '<';
    out += tag;
    out += '>';
    appendText(out, text);
    out += "</";
    out += tag.substr(0, tag.find(' '));
    out += ">\n";
}

std::string_view vulnerableText(std::string_view vul) {
    return vul == "Nil" ? std::string_view("None") : vul;
}

std::string_view dealerName(std::string_view dealer) {
    for (Seat seat : kClockwise)
        if (!dealer.empty() && seatLetter(seat) == dealer.front())
            return seatName(seat);
    return dealer;
}

void appendSymbol(std::string& out, const SuitText& suit) {
    out += "<span role=\"img\" aria-label=\"";
    out += suit.name;
    out += suit.red ? "\" class=\"r\">" : "\">";
    out += suit.symbol;
    out += "</span>";
}

void appendHand(std::string& out, const Hand& hand, Seat seat) {
    out += "<div class=\"";
    out += seatLetter(seat);
    out += "\"><h3>";
    out += seatName(seat);
    out += ' ';
    out += std::to_string(highCardPoints(hand, seat));
    out += " HCP</h3><ul>\n";
    for (const SuitText& suit : kSuits) {
        out += "<li>";
        appendSymbol(out, suit);
        const std::string& cards = hand.suit(seat, suit.suit);
        if (cards.empty())
            out += "<i class=\"x\">void</i>\u2014";
        else
            appendText(out, cards);
        out += "</li>\n";
    }
    out += "</ul></div>\n";
}

void appendAnalysis(std::string& out, const BoardResult& result) {
    out +=
        "<table><caption>Tricks double dummy</caption>\n<thead><tr><th scope=\"col\">"
        "<span class=\"x\">Declarer</span></th><th scope=\"col\">NT</th>";
    for (const SuitText& suit : kSuits) {
        out += "<th scope=\"col\">";
        appendSymbol(out, suit);
        out += "</th>";
    }
    out += "</tr></thead><tbody>\n";
    for (Seat declarer : kDeclarerOrder) {
        out += "<tr><th scope=\"row\">";
        out += seatLetter(declarer);
        out += "</th>";
        for (Strain strain : kStrainOrder) {
            out += "<td>";
            out += std::to_string(result.table.tricks(declarer, strain));
            out += "</td>";
        }
        out += "</tr>\n";
    }
    out += "</tbody></table>\n<p class=\"par\">Par: ";
    appendText(out, result.par.scoreText());
    out += ", ";
    appendText(out, result.par.readableContracts());
    out += "</p>\n";
}

void appendBoard(std::string& out, const Hand& hand, const BoardResult* result) {
    const std::string number = std::to_string(hand.number);
    out += "<section class=\"bd\" id=\"b" + number + "\"><h2>Board " + number +
           "</h2>\n<div class=\"dl\"><p class=\"i\">Dealer <b>";
    appendText(out, dealerName(hand.dealer));
    out += "</b><br>Vul <b>";
    appendText(out, vulnerableText(hand.vul));
    out += "</b></p>\n";
    for (Seat seat : kClockwise)
        appendHand(out, hand, seat);
    out += "</div>\n";
    if (result)
        appendAnalysis(out, *result);
    out += "</section>\n";
}

void appendHeader(std::string& out, const ReportInputs& inputs) {
    const Config& config = inputs.config;
    out += "<header>\n";
    appendLine(out, "p", config.repHeader);
    appendLine(out, "h1", inputs.event.name.empty() ? "Hand records" : inputs.event.name);
    std::string when = DayNumber::format(inputs.event.date);
    if (!inputs.category.empty())
        when += (when.empty() ? "" : " \u00b7 ") + inputs.category;
    appendLine(out, "p", when);
    appendLine(out, "p", inputs.event.description);
    std::string club;
    for (const std::string* line :
         {&config.repFoot1, &config.repFoot2, &config.repFoot3, &config.repFoot4}) {
        if (line->find_first_not_of(' ') == std::string::npos)
            continue;
        if (!club.empty())
            club += " \u00b7 ";
        club += *line;
    }
    appendLine(out, "p", club);
    out += "</header>\n";
}

void appendFooter(std::string& out, const ReportInputs& inputs) {
    out += "<footer>\n";
    appendLine(out, "p", inputs.event.sponsor);
    appendLine(out, "p", inputs.merixDetails);
    for (const std::string& line : inputs.seal)
        appendLine(out, "p", line);
    out += "</footer>\n";
}

}  // namespace

std::string HandRecordPage::write(const ReportInputs& inputs, std::int32_t start,
                                  std::int32_t end) {
    const std::vector<const Hand*> boards = inputs.inRange(start, end);
    std::string out;
    out.reserve(4096 + boards.size() * 2600);
    out +=
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    appendText(out, "Hand records: " + inputs.event.name);
    out += "</title>\n<style>";
    out += kStyle;
    out += "</style>\n</head>\n<body>\n";
    appendHeader(out, inputs);
    out += "<main>\n";
    for (const Hand* hand : boards) {
        const auto analysed = inputs.analysis.find(hand->number);
        appendBoard(out, *hand, analysed == inputs.analysis.end() ? nullptr : &analysed->second);
    }
    out += "</main>\n";
    appendFooter(out, inputs);
    out += "</body>\n</html>\n";
    return out;
}

}  // namespace tarvo::reports
