// The balance curves of several reports on one page: each report's clear rate per page of seven
// stages (normal and hard mode, autopilot and human-like pilot), beside the curve a person should
// meet. Drawn from the CSV files `skyfold --report` writes.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/options.h"

namespace sky::app {

/// One report's clear rates: per stage (index 0 is stage 1; -1 where the report has no row) and
/// per page of seven stages (the mean of its stages present; -1 for a page with none).
struct CurveSeries {
  std::string label;
  std::vector<double> stageRate;
  std::vector<double> pageRate;
};

/// Reads a report CSV (its header names `stage` and `clear_rate`). False with a reason for a
/// file that cannot be read, lacks those columns, or holds a row out of range.
bool readReportCurve(const std::string& path, CurveSeries& out, std::string& error);

/// The page means of every series as lines on one chart, each stage as a faint dot, with the
/// wanted normal-mode curve (95 % on page 1 falling to 60 % on page 17) and the hard-mode bar 20
/// points under it.
std::string curvesSvg(const std::vector<CurveSeries>& series);

/// `skyfold --curves A.csv,B.csv,...`: writes skyfold-curves.svg and .png into the report folder
/// (`--out`); each series is named after its file. Returns the exit code.
int curvesCommand(const Options& opt, std::ostream& out);

}  // namespace sky::app
