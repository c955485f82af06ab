// Reads the built LV2 bundle with serd's and lilv's own tools and checks what
// a host offers from its text: the parameters, their choices and the presets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::filesystem::path bundle;

std::string shellQuoted (const std::string& text)
{
    return "'" + std::regex_replace (text, std::regex ("'"), "'\\''") + "'";
}

// What a command prints on its standard output; the test fails when the
// command does.
std::string run (const std::string& command)
{
    std::string output;

    if (auto* pipe = popen (command.c_str(), "r"))
    {
        char chunk[4096];

        for (size_t n; (n = fread (chunk, 1, sizeof (chunk), pipe)) > 0;)
            output.append (chunk, n);

        EXPECT_EQ (pclose (pipe), 0) << command;
    }
    else
    {
        ADD_FAILURE() << "cannot run " << command;
    }

    return output;
}

struct Triple
{
    std::string subject, predicate, object;
};

const std::string plugin = "<urn:ostrel:leveler>";
const std::string rdfType = "<http://www.w3.org/1999/02/22-rdf-syntax-ns#type>";
const std::string rdfValue = "<http://www.w3.org/1999/02/22-rdf-syntax-ns#value>";
const std::string rdfsLabel = "<http://www.w3.org/2000/01/rdf-schema#label>";
const std::string scalePoint = "<http://lv2plug.in/ns/lv2core#scalePoint>";
const std::string patchWritable = "<http://lv2plug.in/ns/ext/patch#writable>";

class Lv2Bundle : public ::testing::Test
{
protected:
    // Every file of the bundle, as N-Triples from serdi.
    void SetUp() override
    {
        const std::regex line (R"(^(\S+) (\S+) (.*) \.$)");
        auto files = 0;

        for (const auto& entry : std::filesystem::directory_iterator (bundle))
        {
            if (entry.path().extension() != ".ttl")
                continue;

            ++files;
            std::istringstream text (run ("serdi -i turtle -o ntriples " + shellQuoted (entry.path().string())));

            for (std::string l; std::getline (text, l);)
                if (std::smatch m; std::regex_match (l, m, line))
                    triples.push_back ({m[1], m[2], m[3]});
        }

        ASSERT_GT (files, 0) << "no Turtle files in " << bundle;
    }

    std::vector<std::string> objects (const std::string& subject, const std::string& predicate) const
    {
        std::vector<std::string> result;

        for (const auto& t : triples)
            if (t.subject == subject && t.predicate == predicate)
                result.push_back (t.object);

        return result;
    }

    // The text of a literal such as "0.5"^^<...#decimal>.
    static std::string lexical (const std::string& literal)
    {
        std::smatch m;
        return std::regex_match (literal, m, std::regex (R"re(^"(.*)"(\^\^<.*>)?$)re")) ? m[1].str() : literal;
    }

    std::string only (const std::string& subject, const std::string& predicate) const
    {
        const auto found = objects (subject, predicate);
        EXPECT_EQ (found.size(), 1u) << subject << " " << predicate;
        return found.empty() ? std::string() : lexical (found.front());
    }

    std::vector<Triple> triples;
};

TEST_F (Lv2Bundle, OffersTheEightParametersAndNoOtherBypass)
{
    auto writable = objects (plugin, patchWritable);
    std::sort (writable.begin(), writable.end());

    std::vector<std::string> expected;

    for (auto* id : {"peakReduction", "gain", "compLimit", "meter", "hfEmphasis", "mix", "power", "bypass"})
        expected.push_back ("<urn:ostrel:leveler:" + std::string (id) + ">");

    std::sort (expected.begin(), expected.end());
    EXPECT_EQ (writable, expected);
    EXPECT_EQ (only ("<urn:ostrel:leveler:bypass>", rdfsLabel), "Master Bypass");
}

// The wrapper reads what a host sends as the parameter's real value: for a
// choice, its index.
TEST_F (Lv2Bundle, ChoicesSitOnTheValuesTheWrapperReads)
{
    struct Choices
    {
        const char* id;
        std::map<std::string, double> points;
    };

    const Choices table[] = {
        {"compLimit", {{"Comp", 0.0}, {"Limit", 1.0}}},
        {"meter", {{"Off", 0.0}, {"Gain Reduction", 1.0}, {"Output", 2.0}}},
        {"power", {{"Off", 0.0}, {"On", 1.0}}},
        {"bypass", {{"Off", 0.0}, {"On", 1.0}}},
    };

    for (const auto& c : table)
    {
        const auto subject = "<urn:ostrel:leveler:" + std::string (c.id) + ">";
        std::map<std::string, double> points;

        for (const auto& point : objects (subject, scalePoint))
            points[only (point, rdfsLabel)] = std::stod (only (point, rdfValue));

        EXPECT_EQ (points, c.points) << c.id;
        EXPECT_EQ (std::stod (only (subject, "<http://lv2plug.in/ns/lv2core#minimum>")), 0.0) << c.id;
        EXPECT_EQ (std::stod (only (subject, "<http://lv2plug.in/ns/lv2core#maximum>")), (double) c.points.size() - 1)
            << c.id;
    }

    EXPECT_EQ (std::stod (only ("<urn:ostrel:leveler:meter>", "<http://lv2plug.in/ns/lv2core#default>")), 1.0);
}

TEST_F (Lv2Bundle, HostsListNoNamelessEntry)
{
    for (const auto& t : triples)
        if (t.predicate == rdfsLabel)
            EXPECT_FALSE (lexical (t.object).empty()) << t.subject << " has an empty label";

    for (const auto& t : triples)
        if (t.predicate == rdfType && t.object == "<http://lv2plug.in/ns/ext/presets#Preset>")
            EXPECT_FALSE (objects (t.subject, rdfsLabel).empty()) << t.subject << " has no label";

    // lilv loads the bundle as hosts do; lv2info lists one preset name a line.
    const auto info = run ("LV2_PATH=" + shellQuoted (bundle.parent_path().string()) + " lv2info urn:ostrel:leveler");
    EXPECT_NE (info.find ("Name:              Ostrel\n"), std::string::npos) << info;

    const auto presets = info.find ("\tPresets:");
    ASSERT_NE (presets, std::string::npos) << info;
    std::istringstream lines (info.substr (presets));
    std::string line;
    std::getline (lines, line);

    while (std::getline (lines, line) && ! line.empty())
        EXPECT_NE (line.find_first_not_of (" \t"), std::string::npos) << "a preset without a name";
}
} // namespace

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " <Ostrel.lv2>\n";
        return 2;
    }

    bundle = argv[1];
    return RUN_ALL_TESTS();
}
