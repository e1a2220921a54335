/*
 * Checks that displayNumber turns a value and a format code into the text a spreadsheet shows,
 * across General, grouping, percent, sections, scientific and date codes. It also checks that
 * isDateFormat tells date codes from others, including built-in ones. Dates are serial days,
 * counted from 1900 unless the 1904 flag is passed.
 */
#include "office/workbook/NumberFormat.h"

#include <gtest/gtest.h>

namespace {

using namespace office::workbook;

TEST(NumberFormat, ShowsNumbersAsTheSheetDoes) {
    struct Case {
        double value;
        const char* code;
        const char* shown;
    };
    // General switches to an exponent past 11 digits, so 123456789012 becomes 1.23457E+11. Serials
    // 59, 60 and 61 show that the 1900 system counts a 29 February 1900, and [h] counts elapsed
    // hours, so 1.5 days is 36.
    const Case cases[] = {
        {0, "General", "0"},
        {1.0 / 3, "General", "0.333333333"},
        {-123.456, "General", "-123.456"},
        {12345678901, "General", "12345678901"},
        {123456789012, "General", "1.23457E+11"},
        {0.1 + 0.2, "General", "0.3"},
        {1234.5, "#,##0.00", "1,234.50"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {0.256, "0.0%", "25.6%"},
        {0.4, "#.##", ".4"},
        {-5, "#,##0_);(#,##0)", "(5)"},
        {5, "#,##0_);(#,##0)", "5 "},
        {0, "0.00;-0.00;\"zero\"", "zero"},
        {12, "\"$\"#,##0", "$12"},
        {1500, "0.00E+00", "1.50E+03"},
        {39944, "m/d/yyyy", "5/11/2009"},
        {39940.45905092593, "yyyy-mm-dd hh:mm:ss", "2009-05-07 11:01:02"},
        {39940.75, "h:mm AM/PM", "6:00 PM"},
        {39944, "dddd, mmmm d", "Monday, May 11"},
        {1.5, "[h]:mm", "36:00"},
        {59, "yyyy-mm-dd", "1900-02-28"},
        {60, "yyyy-mm-dd", "1900-02-29"},
        {61, "yyyy-mm-dd", "1900-03-01"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.code) + " of " + std::to_string(test.value));
        EXPECT_EQ(displayNumber(test.value, test.code), test.shown);
    }
}

TEST(NumberFormat, CountsDatesFrom1904WhenTheWorkbookDoes) {
    EXPECT_EQ(displayNumber(0, "yyyy-mm-dd", true), "1904-01-01");
    EXPECT_EQ(dateSerial(1904, 1, 1), 1462);
    // 43200 seconds is half a day, which adds .5 to the serial.
    EXPECT_EQ(dateSerial(2009, 5, 11, 43200), 39944.5);
}

TEST(NumberFormat, TellsDateCodesFromOthers) {
    for (const char* code : {"m/d/yyyy", "[$-409]mmmm d, yyyy;@", "hh:mm", "[h]:mm:ss", "d-mmm"})
        EXPECT_TRUE(isDateFormat(code)) << code;
    // Quoted text and bracketed colours hold letters that must not be taken as date tokens.
    for (const char* code : {"General", "0.00", "\"day\" 0", "[Red]#,##0", "0.00E+00", "@", ""})
        EXPECT_FALSE(isDateFormat(code)) << code;
    EXPECT_TRUE(isDateFormat(builtinNumberFormat(14)));
    EXPECT_TRUE(isDateFormat(builtinNumberFormat(31))); // an East Asian built-in date
    EXPECT_FALSE(isDateFormat(builtinNumberFormat(4)));
}

} // namespace
