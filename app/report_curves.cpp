/*
 * Turns the CSVs of earlier balance reports into one picture that compares their clear rates page
 * by page. For each path in the options, curvesCommand has readReportCurve fill a CurveSeries with
 * a rate per stage and a mean per page, then labels it with the file's name. That label matters
 * later: curvesSvg picks the line's colour and dash from it. The finished SVG text goes to
 * writeReportPicture, and one unreadable CSV ends the command before anything is drawn.
 */
#include "app/report_curves.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/report.h"

namespace sky::app {

namespace {

constexpr int kStages = 119;
constexpr int kPageSize = 7;
// Rounds up, so a last page with fewer stages would still count: (119 + 6) / 7 = 17.
constexpr int kPages = (kStages + kPageSize - 1) / kPageSize;
// The curve a person should meet in normal mode, page 1 and page 17, and how far hard mode
// should sit under it.
constexpr double kWantedFirst = 0.95, kWantedLast = 0.60, kHardGap = 0.20;

// Plain split with no quoting, so a comma inside a cell would shift the columns after it. An empty
// cell in the middle is kept, but one after a trailing comma is dropped: "a,b," gives two cells.
std::vector<std::string> splitCsv(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, ',')) cells.push_back(cell);
  return cells;
}

// Straight line from the first page to the last, with pages counted from 1. Page 9 is halfway:
// 0.95 - 0.35 * 8 / 16 = 0.775.
double wanted(int page) {
  return kWantedFirst + (kWantedLast - kWantedFirst) * (page - 1) / double(kPages - 1);
}

// A series named for hard mode is red, others blue; the human-like pilot's ("person") solid,
// the autopilot's dashed.
const char* colourOf(const std::string& label) {
  return label.find("hard") != std::string::npos ? "#c03030" : "#2050a0";
}
const char* dashOf(const std::string& label) {
  return label.find("person") != std::string::npos ? "none" : "7,4";
}

}  // namespace

// On failure `error` says why and `out` may be half filled, so use it only after true. The label
// is left to the caller.
bool readReportCurve(const std::string& path, CurveSeries& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  if (!std::getline(in, line)) {
    error = path + ": empty";
    return false;
  }
  const std::vector<std::string> head = splitCsv(line);
  // Columns are found by name, so their order in the CSV is free. A missing name gives
  // head.size(), which the check on `need` below catches.
  const auto col = [&](const char* name) {
    return static_cast<int>(std::find(head.begin(), head.end(), name) - head.begin());
  };
  const int stageCol = col("stage"), rateCol = col("clear_rate");
  const int need = std::max(stageCol, rateCol);
  if (need >= static_cast<int>(head.size())) {
    error = path + ": not a report CSV (its header has no stage or clear_rate)";
    return false;
  }
  // -1 marks a stage without a row; 0 can't, since it is a real clear rate.
  out.stageRate.assign(kStages, -1);
  int lineNo = 1;
  while (std::getline(in, line)) {
    // Blank lines are counted too, so the number in an error matches the one an editor shows.
    ++lineNo;
    if (line.empty()) continue;
    const std::vector<std::string> cells = splitCsv(line);
    int stage = 0;
    double rate = -1;
    // The cell count has to be tested first, because the scans index `cells` by these columns. The
    // range check on the stage protects the write to stageRate below.
    if (static_cast<int>(cells.size()) <= need ||
        std::sscanf(cells[stageCol].c_str(), "%d", &stage) != 1 ||
        std::sscanf(cells[rateCol].c_str(), "%lf", &rate) != 1 || stage < 1 || stage > kStages ||
        rate < 0 || rate > 1) {
      error = path + ": line " + std::to_string(lineNo) + " is not a stage row";
      return false;
    }
    // If a stage appears twice, the later row wins.
    out.stageRate[stage - 1] = rate;
  }
  out.pageRate.assign(kPages, -1);
  // A page's rate is the mean of the stages that have a row, so a partial report still gives a
  // point. A page with none stays at -1.
  for (int p = 0; p < kPages; ++p) {
    double sum = 0;
    int n = 0;
    for (int s = p * kPageSize; s < std::min(kStages, (p + 1) * kPageSize); ++s)
      if (out.stageRate[s] >= 0) sum += out.stageRate[s], ++n;
    if (n) out.pageRate[p] = sum / n;
  }
  return true;
}

std::string curvesSvg(const std::vector<CurveSeries>& series) {
  const int w = 1200, h = 620, left = 70, right = 220, top = 50, panelH = 480;
  // Each page has an equal band and its point sits in the middle of it, half a band in from the
  // frame for page 1.
  const auto x = [&](double page) { return left + (page - 0.5) / kPages * (w - left - right); };
  // SVG's y grows downwards, so the rate is flipped: 1 lands at 50, 0 at 530.
  const auto y = [&](double rate) { return top + panelH * (1 - rate); };
  std::ostringstream o;
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' "
                "font-family='sans-serif' font-size='13'>\n<rect width='%d' height='%d' "
                "fill='#ffffff'/>\n<text x='%d' y='28' font-size='18' font-weight='bold'>Skyfold "
                "balance: clear rate per page, both pilots, both modes</text>\n",
                w, h, w, h, left);
  o << buf;
  for (int pct = 0; pct <= 100; pct += 10) {
    std::snprintf(buf, sizeof buf,
                  "<line x1='%d' y1='%.1f' x2='%d' y2='%.1f' stroke='#e4e4e4'/><text x='%d' "
                  "y='%.1f' text-anchor='end'>%d%%</text>\n",
                  left, y(pct / 100.0), w - right, y(pct / 100.0), left - 6, y(pct / 100.0) + 4,
                  pct);
    o << buf;
  }
  for (int p = 1; p <= kPages; ++p) {
    std::snprintf(buf, sizeof buf,
                  "<text x='%.1f' y='%d' text-anchor='middle' fill='#555'>%d</text>\n", x(p),
                  top + panelH + 18, p);
    o << buf;
  }
  std::snprintf(buf, sizeof buf,
                "<rect x='%d' y='%d' width='%d' height='%d' fill='none' stroke='#888'/>\n<text "
                "x='%d' y='%d' fill='#555'>page (stages 1-7, 8-14, ...)</text>\n",
                left, top, w - left - right, panelH, left, top + panelH + 40);
  o << buf;
  // The wanted curve and the hard-mode bar under it.
  for (double gap : {0.0, kHardGap}) {
    std::snprintf(buf, sizeof buf,
                  "<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='#999' "
                  "stroke-width='%s' stroke-dasharray='%s'/>\n",
                  x(1), y(wanted(1) - gap), x(kPages), y(wanted(kPages) - gap),
                  gap > 0 ? "1.5" : "3", gap > 0 ? "3,4" : "8,5");
    o << buf;
  }
  int ly = top + 10;
  // Each call moves `ly` down 22, so entries stack in the order of the calls.
  auto legend = [&](const char* colour, const std::string& text, const char* dash, double width) {
    std::snprintf(buf, sizeof buf,
                  "<line x1='%d' y1='%d' x2='%d' y2='%d' stroke='%s' stroke-width='%.1f' "
                  "stroke-dasharray='%s'/><text x='%d' y='%d'>%s</text>\n",
                  w - right + 14, ly - 4, w - right + 40, ly - 4, colour, width, dash,
                  w - right + 46, ly, text.c_str());
    o << buf;
    ly += 22;
  };
  for (const CurveSeries& s : series) {
    const char* colour = colourOf(s.label);
    for (int st = 0; st < static_cast<int>(s.stageRate.size()); ++st)
      if (s.stageRate[st] >= 0) {
        // Spreads a page's seven stages over its band. The fourth (st = 3) gives x(1), right on
        // the page's own point; the first gives x(0.57), near the band's left edge.
        std::snprintf(buf, sizeof buf,
                      "<circle cx='%.1f' cy='%.1f' r='2' fill='%s' fill-opacity='0.35'/>\n",
                      x(1 + (st + 0.5) / kPageSize - 0.5), y(s.stageRate[st]), colour);
        o << buf;
      }
    o << "<polyline fill='none' stroke='" << colour << "' stroke-width='2.5' stroke-dasharray='"
      << dashOf(s.label) << "' points='";
    // Pages without a rate are left out, so the line runs straight between the neighbours on
    // either side.
    for (int p = 0; p < static_cast<int>(s.pageRate.size()); ++p)
      if (s.pageRate[p] >= 0) {
        std::snprintf(buf, sizeof buf, "%.1f,%.1f ", x(p + 1), y(s.pageRate[p]));
        o << buf;
      }
    o << "'/>\n";
    legend(colour, s.label, dashOf(s.label), 2.5);
  }
  legend("#999", "wanted, normal mode", "8,5", 3);
  legend("#999", "hard mode at most", "3,4", 1.5);
  o << "</svg>\n";
  return o.str();
}

int curvesCommand(const Options& opt, std::ostream& out) {
  std::vector<CurveSeries> series;
  for (const std::string& path : opt.curves) {
    CurveSeries s;
    std::string error;
    if (!readReportCurve(path, s, error)) {
      out << "skyfold: " << error << "\n";
      return 1;
    }
    // The file name decides the look: skyfold-report-person-hard.csv becomes a solid red line.
    // Renaming a CSV can therefore change its colour or dash.
    s.label = std::filesystem::path(path).stem().string();
    series.push_back(std::move(s));
  }
  const std::filesystem::path folder = opt.reportOut.empty() ? kDefaultReportFolder : opt.reportOut;
  std::error_code ec;
  // With `ec` passed, a folder that can't be made doesn't throw here; the exit code rests on
  // writeReportPicture.
  std::filesystem::create_directories(folder, ec);
  const std::string stem = (folder / "skyfold-curves").string();
  if (!writeReportPicture(stem, curvesSvg(series), out)) return 1;
  out << "written: " << stem << ".svg, .png\n";
  return 0;
}

}  // namespace sky::app
