// Reads the built LV2 bundle with serd's and lilv's own tools and checks what
// a host offers from its text: the parameters, their choices, the class, the
// author and the presets. Also runs the bundle step on JUCE's own text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// Set by main from its arguments before any test runs; bundle is made canonical there.
std::filesystem::path bundle, cmake, fixScript, lv2Helper;

std::string shellQuoted (const std::string& text)
{
    // Wraps text in single quotes for the shell and turns each embedded quote into '\'' (close,
    // escaped quote, reopen), so it's becomes 'it'\''s'.
    return "'" + std::regex_replace (text, std::regex ("'"), "'\\''") + "'";
}

struct Outcome
{
    int status;
    std::string output;
};

// Reads the command's standard output until EOF. Callers append 2>&1 when they also want the error
// stream. The status is what pclose reports, which is 0 only for a normal exit with code 0. If
// popen fails, the result is status -1 with empty output and the test records a non-fatal failure.
Outcome runForOutcome (const std::string& command)
{
    Outcome outcome{-1, {}};

    if (auto* pipe = popen (command.c_str(), "r"))
    {
        char chunk[4096];

        for (size_t n; (n = fread (chunk, 1, sizeof (chunk), pipe)) > 0;)
            outcome.output.append (chunk, n);

        outcome.status = pclose (pipe);
    }
    else
    {
        ADD_FAILURE() << "cannot run " << command;
    }

    return outcome;
}

// What a command prints on its standard output; the test fails when the
// command does.
std::string run (const std::string& command)
{
    const auto outcome = runForOutcome (command);
    EXPECT_EQ (outcome.status, 0) << command << "\n" << outcome.output;
    return outcome.output;
}

// The plug-in as lilv shows it to hosts, which also read the LV2 classes
// from the system's lv2core.
std::string lv2info()
{
    // LV2_PATH lists the bundle's parent directory and then /usr/lib/lv2, separated by a colon, so
    // lilv finds this bundle together with the system's core definitions.
    return run ("LV2_PATH=" + shellQuoted (bundle.parent_path().string()) + ":/usr/lib/lv2 lv2info urn:ostrel:leveler");
}

// rfind with position 0 can only match at the start, which makes it a prefix test.
std::vector<std::string> linesStartingWith (const std::string& text, const std::string& start)
{
    std::vector<std::string> found;
    std::istringstream lines (text);

    for (std::string line; std::getline (lines, line);)
        if (line.rfind (start, 0) == 0)
            found.push_back (line);

    return found;
}

struct Triple
{
    std::string subject, predicate, object;
};

// IRIs in angle brackets, written exactly as serdi prints them in N-Triples, so they compare with
// the fields of a Triple as plain strings.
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
        // Subject and predicate never contain spaces in N-Triples, but a literal object can, so
        // the object is everything up to the final space and dot. Lines that do not match, such as
        // blank ones, are skipped.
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

        // An assertion failure in SetUp ends the test before its body runs.
        ASSERT_GT (files, 0) << "no Turtle files in " << bundle;
    }

    // A linear scan that keeps duplicates and the order in which the files were read.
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
        // Strips the quotes and an optional datatype. A literal with a language tag does not match
        // and is returned unchanged, and escapes inside the quotes are left as they are.
        return std::regex_match (literal, m, std::regex (R"re(^"(.*)"(\^\^<.*>)?$)re")) ? m[1].str() : literal;
    }

    std::string only (const std::string& subject, const std::string& predicate) const
    {
        const auto found = objects (subject, predicate);
        EXPECT_EQ (found.size(), 1u) << subject << " " << predicate;
        // With no match the result is empty; with several, the first is used after the expectation
        // above has failed.
        return found.empty() ? std::string() : lexical (found.front());
    }

    std::vector<Triple> triples;
};

TEST_F (Lv2Bundle, OffersTheEightParametersAndNoOtherBypass)
{
    auto writable = objects (plugin, patchWritable);
    // Both lists are sorted, so serdi's order does not matter. Any missing, extra or duplicated
    // writable parameter makes the vectors differ.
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

        // Each scale point is its own node, so its label and value are looked up with that node as
        // the subject. Comparing whole maps checks labels and values together.
        for (const auto& point : objects (subject, scalePoint))
            points[only (point, rdfsLabel)] = std::stod (only (point, rdfValue));

        EXPECT_EQ (points, c.points) << c.id;
        EXPECT_EQ (std::stod (only (subject, "<http://lv2plug.in/ns/lv2core#minimum>")), 0.0) << c.id;
        // The range must run from 0 to one less than the number of choices, so that it matches the
        // indices.
        EXPECT_EQ (std::stod (only (subject, "<http://lv2plug.in/ns/lv2core#maximum>")), (double) c.points.size() - 1)
            << c.id;
    }

    // A default of 1 is the Gain Reduction choice in the table above.
    EXPECT_EQ (std::stod (only ("<urn:ostrel:leveler:meter>", "<http://lv2plug.in/ns/lv2core#default>")), 1.0);
}

TEST_F (Lv2Bundle, HostsFileItWithTheCompressors)
{
    const auto types = objects (plugin, rdfType);
    // A set ignores repeats, but no other type may appear.
    EXPECT_EQ (std::set<std::string> (types.begin(), types.end()),
               (std::set<std::string>{"<http://lv2plug.in/ns/lv2core#Plugin>",
                                      "<http://lv2plug.in/ns/lv2core#CompressorPlugin>"}));

    // lv2info prints each field behind a tab, with the value padded into a column.
    EXPECT_EQ (linesStartingWith (lv2info(), "\tClass:"),
               std::vector<std::string>{"\tClass:             Compressor Plugin"});
}

// An empty link resolves to the file it is written in.
TEST_F (Lv2Bundle, TheAuthorHasANameAndNoLinkToTheBundle)
{
    const auto maintainers = objects (plugin, "<http://usefulinc.com/ns/doap#maintainer>");
    // A maintainer is a node of its own, whose name, homepage and mailbox are looked up with that
    // node as the subject.
    ASSERT_EQ (maintainers.size(), 1u);
    EXPECT_EQ (only (maintainers.front(), "<http://xmlns.com/foaf/0.1/name>"), "Ostrel");
    EXPECT_TRUE (objects (maintainers.front(), "<http://xmlns.com/foaf/0.1/homepage>").empty());
    EXPECT_TRUE (objects (maintainers.front(), "<http://xmlns.com/foaf/0.1/mbox>").empty());

    EXPECT_EQ (linesStartingWith (lv2info(), "\tAuthor"), std::vector<std::string>{"\tAuthor:            Ostrel"});
}

// The one program's preset would only select that program, which does nothing.
TEST_F (Lv2Bundle, HostsListNoNamelessEntryAndNoPreset)
{
    for (const auto& t : triples)
        if (t.predicate == rdfsLabel)
            EXPECT_FALSE (lexical (t.object).empty()) << t.subject << " has an empty label";

    // No node may be typed as a preset.
    for (const auto& t : triples)
        EXPECT_NE (t.object, "<http://lv2plug.in/ns/ext/presets#Preset>") << t.subject << " is a preset";

    // lilv loads the bundle as hosts do; lv2info lists one preset a line.
    const auto info = lv2info();
    EXPECT_NE (info.find ("Name:              Ostrel\n"), std::string::npos) << info;

    // The header line must hold nothing after "\tPresets:", and every non-empty line after it up
    // to the first blank line counts as a listed preset.
    const auto presets = info.find ("\tPresets:");
    ASSERT_NE (presets, std::string::npos) << info;
    std::istringstream lines (info.substr (presets));
    std::string line;
    std::getline (lines, line);
    EXPECT_EQ (line.find_first_not_of (" \t", std::string ("\tPresets:").size()), std::string::npos) << line;

    while (std::getline (lines, line) && ! line.empty())
        ADD_FAILURE() << "a preset: " << line;
}

std::string readFile (const std::filesystem::path& path)
{
    std::ifstream in (path, std::ios::binary);
    // Reads the whole file byte for byte. A missing file gives an empty string.
    return {std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>()};
}

void writeFile (const std::filesystem::path& path, const std::string& text)
{
    // The temporary stream truncates the file, writes the text and closes it at the end of the
    // statement.
    std::ofstream (path, std::ios::binary | std::ios::trunc) << text;
}

// Bundles as JUCE's LV2 writer leaves them, before the bundle step: the built
// library, with its Turtle written anew by JUCE's own helper.
class JuceBundle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The directory name carries the test name and the process id, so separate runs do not
        // share files. It is cleared both before use and in TearDown.
        root = std::filesystem::temp_directory_path() /
               ("ostrel-lv2-" + std::string (test->name()) + "-" + std::to_string (getpid()));
        std::filesystem::remove_all (root);
        std::filesystem::create_directories (root / "juce" / bundle.filename());

        for (const auto& entry : std::filesystem::directory_iterator (bundle))
        {
            // Only the built libraries are copied. The helper writes the Turtle beside each copy,
            // and its error stream is merged so that a failure shows why.
            if (entry.path().extension() != ".so")
                continue;

            const auto library = root / "juce" / bundle.filename() / entry.path().filename();
            std::filesystem::copy_file (entry.path(), library);
            run (shellQuoted (lv2Helper.string()) + " " + shellQuoted (library.string()) + " 2>&1");
        }

        // Without dsp.ttl the helper produced nothing to test, so the test stops here.
        ASSERT_TRUE (std::filesystem::exists (root / "juce" / bundle.filename() / "dsp.ttl"));
    }

    void TearDown() override { std::filesystem::remove_all (root); }

    // A copy of JUCE's bundle of its own.
    std::filesystem::path freshCopy (const std::string& name) const
    {
        const auto copy = root / name / bundle.filename();
        std::filesystem::create_directories (copy.parent_path());
        // Each caller works in its own directory under root, leaving the helper's output untouched
        // for the next copy.
        std::filesystem::copy (root / "juce" / bundle.filename(), copy, std::filesystem::copy_options::recursive);
        return copy;
    }

    static Outcome runStep (const std::filesystem::path& copy)
    {
        // Runs the bundle step as a CMake script, with BUNDLE pointing at the copy and both output
        // streams captured together.
        return runForOutcome (shellQuoted (cmake.string()) + " -DBUNDLE=" + shellQuoted (copy.string()) + " -P " +
                              shellQuoted (fixScript.string()) + " 2>&1");
    }

    std::filesystem::path root;
};

TEST_F (JuceBundle, TheStepMendsItIntoTheBuiltBundleAndThenChangesNothing)
{
    const auto copy = freshCopy ("twice");
    // These three files are compared with the built bundle after each pass.
    const char* files[] = {"dsp.ttl", "manifest.ttl", "ui.ttl"};

    // What the step is there for.
    EXPECT_NE (readFile (copy / "dsp.ttl").find ("foaf:mbox <>"), std::string::npos);
    EXPECT_NE (readFile (copy / "manifest.ttl").find ("a pset:Preset"), std::string::npos);

    // Pass 1 must turn JUCE's text into the built bundle's text. Pass 2 must leave the files
    // byte-identical and untouched, which is checked through modification times recorded just
    // before that pass.
    for (auto pass = 1; pass <= 2; ++pass)
    {
        std::map<std::string, std::filesystem::file_time_type> times;

        for (const auto* file : files)
            times[file] = std::filesystem::last_write_time (copy / file);

        const auto outcome = runStep (copy);
        ASSERT_EQ (outcome.status, 0) << outcome.output;

        for (const auto* file : files)
        {
            EXPECT_EQ (readFile (copy / file), readFile (bundle / file)) << file << " after pass " << pass;

            if (pass == 2)
                EXPECT_EQ (std::filesystem::last_write_time (copy / file), times[file]) << file << " rewritten";
        }
    }
}

// Text the step does not know stops the build with a message, never a
// bundle mended halfway in silence.
TEST_F (JuceBundle, TheStepStopsTheBuildOnTextItCannotMend)
{
    struct Case
    {
        const char* what;
        const char* file;
        const char* pattern; // in JUCE's text
        const char* replacement;
        const char* message;
    };

    // Each case edits one file by regex, then expects the step to exit with a non-zero status and
    // print its message after the "FixLv2Bundle: " prefix.
    const Case cases[] = {
        {"a preset with state of its own", "manifest.ttl", R"( \] \.)", R"( <urn:ostrel:leveler:gain> "0.5" ; ] .)",
         "manifest.ttl lists a preset that does more than select a program"},
        {"a choice range other than its indices", "dsp.ttl", "lv2:maximum 2\t ;", "lv2:maximum 3\t ;",
         "plug:meter has 3 scale points, but its range is not 0 to 2"},
        {"no choices", "dsp.ttl", R"(\t ;\n\tlv2:portProperty[\s\S]*?\t\] \.)", " .",
         "no choice parameter with scale points"},
        {"a plug-in of another type", "dsp.ttl", R"(\ta lv2:Plugin ;)", "\ta lv2:InstrumentPlugin ;",
         "no plug-in typed lv2:Plugin"},
        {"an empty link besides the author's", "dsp.ttl", R"(\tdoap:name "Ostrel" ;)",
         "\tdoap:name \"Ostrel\" ;\n\tdoap:license <> ;", "an empty link other than the author's"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Spaces in the description become dashes to give each case its own directory.
        const auto copy = freshCopy (std::regex_replace (c.what, std::regex (" "), "-"));
        const auto text = readFile (copy / c.file);
        const auto edited = std::regex_replace (text, std::regex (c.pattern), c.replacement);
        // If the pattern no longer matches JUCE's text, the case would test nothing, so the test
        // stops instead.
        ASSERT_NE (edited, text) << c.file << " has no " << c.pattern;
        writeFile (copy / c.file, edited);

        // CMake wraps a long message over several lines.
        const auto outcome = runStep (copy);
        // Runs of whitespace, including line breaks, collapse to single spaces so a wrapped
        // message still matches in one piece.
        const auto said = std::regex_replace (outcome.output, std::regex (R"(\s+)"), " ");
        EXPECT_NE (outcome.status, 0);
        EXPECT_NE (said.find (std::string ("FixLv2Bundle: ") + c.message), std::string::npos) << outcome.output;
    }
}
} // namespace

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // InitGoogleTest has already removed googletest's own flags from argv, so exactly the program
    // name and four paths must remain.
    if (argc != 5)
    {
        std::cerr << "usage: " << argv[0] << " <Ostrel.lv2> <cmake> <FixLv2Bundle.cmake> <juce_lv2_helper>\n";
        return 2;
    }

    // std::filesystem::canonical throws if the bundle path does not exist, which stops the program
    // before any test runs.
    bundle = std::filesystem::canonical (argv[1]);
    cmake = argv[2];
    fixScript = argv[3];
    lv2Helper = argv[4];
    return RUN_ALL_TESTS();
}
