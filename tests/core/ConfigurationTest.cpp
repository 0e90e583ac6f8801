/*
 * Loads configuration files into a context, checks the graph, modules and messages that result,
 * and writes graphs back to disk. Documents are first written to scratch files because the parser
 * reads from paths, and relative references depend on where a file lies. Faulty documents end the
 * process and are therefore tested in a child process. The writer tests change or reload a graph
 * to show that the saved file alone is enough to rebuild it.
 */
#include "common/CallbackModule.h"
#include "core/XMLWriter.h"
#include "support/Events.h"
#include "support/Files.h"
#include "support/Rig.h"

#include <xercesc/util/IOException.hpp>

namespace qv::test {
namespace {

using testing::ExitedWithCode;
using testing::HasSubstr;

// The default for button appears in no document, so finding it on a node proves that this type was
// read.
constexpr const char* documentType = R"(<!ELEMENT Q ANY> <!ELEMENT configuration ANY> <!ELEMENT TestSource EMPTY>
    <!ATTLIST TestSource ID ID #IMPLIED button CDATA "3">)";
constexpr const char* typedDocument =
    R"(<!DOCTYPE Q SYSTEM "quorvane.dtd"><Q><configuration/><TestSource ID="probe"/></Q>)";

TEST(Configuration, BuildsWhatItKnowsAndSaysWhatItSkips)
{
    // An unknown element is skipped together with its children. The first Ref comes before its
    // definition and finds nothing; the second comes after two elements with the same DEF and gets
    // the later one. What is nested in a Ref is ignored.
    Rig rig(R"(<NobodysConfig/>)", R"(
        <Unknown><Feed name="hidden"/></Unknown>
        <Ref USE="twice"/>
        <Feed name="first" DEF="twice"/><Feed name="second" DEF="twice"/>
        <Probe><Ref USE="twice"><Feed name="ignored"/></Ref></Probe>)");

    // The whole log is compared, so the order of the messages is part of the check, and one
    // additional message fails it.
    EXPECT_EQ(rig.log.text(), "qv:Root node is Quorvane\n"
                              "qv:Not using namespaces!\n"
                              "qv:parsing configuration section\n"
                              "qv:config for NobodysConfig\n"
                              "qv:parsing tracker tree section\n"
                              "qv:Warning : Could not parse element Unknown\n"
                              "qv:Undefined reference twice\n"
                              "qv:Storing Reference twice\n"
                              "qv:Storing Reference twice\n"
                              "qv:Build Reference node -> twice\n");
    EXPECT_THROW(rig.feed("hidden"), std::out_of_range);
    EXPECT_THROW(rig.feed("ignored"), std::out_of_range);
    rig.send(Event(), "first");
    EXPECT_EQ(rig.events().size(), 0u);
    rig.send(Event(), "second");
    EXPECT_EQ(rig.events().size(), 1u);
}

TEST(Configuration, ModuleGetsItsAttributesAndNestedElements)
{
    // Keeps a pointer into the tree handed to init; it is used below while the context still
    // exists.
    struct Reader : Module {
        void init(StringTable& attributes, ConfigNode* localTree) override
        {
            port = attributes.get("port");
            tree = localTree;
        }
        std::string port;
        ConfigNode* tree = nullptr;
    } reader;
    Context context;
    context.addModule("ReaderConfig", reader);
    context.parseConfiguration(writeFile("nested.xml", R"(<Q xmlns="urn:q"><configuration>
        <ReaderConfig port="7"> <Set/> <Set><Command name="go"/></Set> </ReaderConfig></configuration></Q>)"));

    EXPECT_EQ(context.getRootNamespace(), "urn:q");
    EXPECT_EQ(reader.port, "7");
    // The spaces between the elements do not count as children.
    ASSERT_EQ(reader.tree->countChildren(), 2u);
    EXPECT_EQ(reader.tree->getChild(1)->getChild(0)->getAttributes().get("name"), "go");
}

TEST(Configuration, ElementsFromAnEntityAreInputsLikeAnyOthers)
{
    // Lies in the same folder as the including document, since the relative name feed.xml is
    // resolved from there.
    writeFile("feed.xml", "<Feed/>");
    Rig rig;
    rig.context.parseConfiguration(
        writeFile("including.xml", R"(<!DOCTYPE Q [<!ELEMENT Q ANY> <!ELEMENT configuration ANY> <!ELEMENT Probe ANY>
            <!ELEMENT Feed EMPTY> <!ENTITY feed SYSTEM "feed.xml">]><Q><configuration/><Probe>&feed;</Probe></Q>)"));
    rig.send(Event());
    EXPECT_EQ(rig.events().size(), 1u);
}

TEST(Configuration, FaultyFileEndsTheProcess)
{
    // Validity errors and warnings are as final as malformed text. Configuration tags are counted
    // at any depth, so a nested one makes two. Messages are regular expressions, searched for in
    // what the child process writes to standard error.
    const struct {
        const char* document;
        const char* message;
    } cases[] = {
        {"<Q/>", "not exactly one configuration tag\nqv:0 configurations.\n"},
        {"<Q><configuration/><A><configuration/></A></Q>", "qv:2 configurations.\n"},
        {"<Q>\n<configuration></Q>", "Fatal Error at file \".*faulty.xml\", line 2, column 18\n   Message: .*\n"
                                     "qv:There were non fatal errors in the configuration file !\n"
                                     "qv:Please check the file and start again.\n"},
        {"<!DOCTYPE Q [<!ELEMENT Q EMPTY>]><Q><configuration/></Q>", "^Error at file"},
        {"<!DOCTYPE Q [<!ELEMENT Q ANY><!ELEMENT configuration ANY><!ATTLIST Q a CDATA '' a CDATA ''>]>"
         "<Q><configuration/></Q>",
         "^Warning at file"},
        {"<!DOCTYPE Q SYSTEM 'absent-quorvane.dtd'><Q><configuration/></Q>", "absent-quorvane.dtd"},
    };
    for (const auto& [document, message] : cases)
        EXPECT_EXIT(Context().parseConfiguration(writeFile("faulty.xml", document)), ExitedWithCode(1), message);
    EXPECT_EXIT(Context().parseConfiguration(scratchPath("missing.xml")), ExitedWithCode(1), "missing.xml");
}

TEST(Configuration, DocumentTypeIsFoundThroughTheEnvironment)
{
    writeFile("root/data/quorvane.dtd", documentType);
    // The document lies in typed, with no document type beside it, so the name can be resolved
    // only through data below this root. The variable stays set for the rest of the process.
    setenv("QVROOT", scratchPath("root").c_str(), 1);
    Context context(1);
    context.parseConfiguration(writeFile("typed/tracker.xml", typedDocument));

    ASSERT_NE(context.findNode("probe"), nullptr);
    EXPECT_EQ(context.findNode("probe")->get("button"), "3");
    EXPECT_EQ(context.findNode("other"), nullptr);
    EXPECT_FALSE(context.hasDirectory(scratchPath("root/data")));

    XMLWriter(context).write(scratchPath("saved.xml").c_str());
    // The default value of button came from the document type and is not written out as if the
    // file had set it.
    EXPECT_THAT(readFile(scratchPath("saved.xml")), HasSubstr(R"(<TestSource ID="probe"/>)"));
}

TEST(XMLWriter, ChangedGraphLoadsAgain)
{
    // Runs with and without a namespace, because an element created later must be saved so that it
    // is recognised again in both.
    for (const std::string xmlns : {"", " xmlns='urn:q'"}) {
        const std::string saved = scratchPath("saved.xml");
        {
            Context context(1);
            context.parseConfiguration(writeFile(
                "original.xml", "<Q" + xmlns + "><configuration/><Callback name='out'><TestSource/></Callback></Q>"));
            Node& callback = *context.getRootNode()->getChild(0);
            StringTable attributes;
            attributes.put("position", "1 2 3");
            // The original source has no position, so the position found after loading can only
            // come from the node that replaces it here.
            callback.removeChild(*callback.getChild(0));
            callback.addChild(*context.createNode("TestSource", attributes));
            XMLWriter(context).write(saved.c_str());
        }
        // The context that wrote the file is gone by now, so nothing but the saved text can supply
        // the graph.
        Context context(1);
        context.parseConfiguration(saved);
        std::vector<Event> events;
        dynamic_cast<CallbackModule&>(*context.getModule("CallbackConfig"))
            .setCallback(
                "out",
                [](CallbackNode&, Event& event, void* data) {
                    // data is the pointer given to setCallback below. The vector is declared in
                    // this scope and lives through pushEvents.
                    static_cast<std::vector<Event>*>(data)->push_back(event);
                },
                &events);
        context.pushEvents();
        ASSERT_EQ(events.size(), 1u) << readFile(saved);
        EXPECT_THAT(events[0].getPosition(), isNear({1, 2, 3}));
    }
}

TEST(XMLWriter, NoFailurePassesInSilence)
{
    Rig rig;
    XMLWriter writer(rig.context);
    const std::string precious = writeFile("precious.xml", "kept");
    // Nothing has been loaded yet. The writer must notice this before it opens the file, as
    // opening it for writing would already empty it.
    writer.write(precious.c_str());
    EXPECT_EQ(readFile(precious), "kept");
    EXPECT_TRUE(rig.log.contains("no configuration to write"));

    rig.load("", "");
    // A file that cannot be opened throws, while a failure during writing is only logged. On
    // Linux, /dev/full can be opened, but writing to it fails as if the disk were full.
    EXPECT_THROW(writer.write(scratchPath("no/such/folder.xml").c_str()), xercesc::IOException);
    writer.write("/dev/full");
    EXPECT_TRUE(rig.log.contains("qv:XMLWriter could not write /dev/full\n"));
}

} // namespace
} // namespace qv::test
