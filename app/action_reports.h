#pragma once

struct GenerationResult;
struct PrintResult;

// What the user is told once an action of the generation or of printing has run. A full sheet,
// a finished print and a print the user cancelled need no word; a short sheet gets a message
// saying how many questions there are and why, a print that could not be made an error box.
void report_generation(const GenerationResult& result);
void report_printing(const PrintResult& result);
