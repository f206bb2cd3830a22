#pragma once

#include <vector>

struct GenerationResult;
struct SheetSections;
struct PrintResult;
class QString;

// What the user is told once an action of the generation or of printing has run. A full sheet,
// a finished print and a print the user cancelled need no word; a short sheet gets a message
// saying how many questions there are and why, a print that could not be made an error box.
void report_generation(const GenerationResult& result);
// The same for one of several sheets drawn for a print, counted from 1.
void report_short_sheet(int sheet, const GenerationResult& result);
// A sheet of sections: one message listing every short section, its number, title, how many
// questions it made and why, one a line; nothing when every section is full.
void report_sections(const SheetSections& sheet, const std::vector<GenerationResult>& results);
// The same for one of several sheets of sections drawn for a print, counted from 1.
void report_short_sections(int sheet, const SheetSections& sections,
                           const std::vector<GenerationResult>& results);
void report_printing(const PrintResult& result);
// An export that could not be written gets an error box naming the file and the reason.
void report_export(const PrintResult& result, const QString& path);
