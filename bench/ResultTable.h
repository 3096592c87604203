#pragma once
// The figures of every run, as one table: the median per program, the ratio
// TIVEL / less, and each target with whether TIVEL meets it.
#include "RunFigures.h"

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class ResultTable {
public:
    // A program's figures that were not measured here, taken from elsewhere.
    struct Reference {
        double firstFrameMs;
        double peakMb;
        std::string source;
    };

    void add(const std::string& program, const RunFigures& run) { runs_[program].push_back(run); }
    void setMcReference(Reference r) { mcReference_ = std::move(r); }
    void setIdleSeconds(int s) { idleSeconds_ = s; }
    void print(std::ostream& out) const;
    // Whether every target with a figure on both sides was met.
    bool allMet() const;

private:
    struct Line {
        std::string figure, tivel, less, ratio, mc, target, met;
    };
    std::vector<Line> lines() const;

    std::map<std::string, std::vector<RunFigures>> runs_;
    std::optional<Reference> mcReference_;
    int idleSeconds_ = 10;
};
