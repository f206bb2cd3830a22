#pragma once

#include <QPageLayout>

#include <optional>

// The bands of a printed page, in tenths of a millimetre, from the top of the paper down:
// margin, header band (empty), gap, the table, gap, footer band, margin. Left and right share
// one margin.
struct PageGeometry {
    static constexpr int max_value = 999;

    int top_margin = 20;
    int header_band = 60;
    int header_gap = 20;
    int footer_gap = 20;
    int footer_band = 60;
    int bottom_margin = 20;
    int side_margin = 40;

    int height_around_table() const {
        return top_margin + header_band + header_gap + footer_gap + footer_band + bottom_margin;
    }
    friend bool operator==(const PageGeometry&, const PageGeometry&) = default;
};

// The geometry every print and preview uses. It starts from the defaults at every start of the
// program and keeps what the preview's margins dialog sets until the program ends; nothing is
// saved.
const PageGeometry& current_page_geometry();
void set_current_page_geometry(const PageGeometry& geometry);

// The paper chosen in the preview's "打印设置", kept for later previews and exports until the
// program ends; none until then.
std::optional<QPageLayout> chosen_paper();
void set_chosen_paper(const std::optional<QPageLayout>& paper);
// What an export is written on: the paper chosen, else A4 upright.
QPageLayout export_paper();
