/*
 * Writes small content folders into a temporary directory, loads them through ContentLibrary, and
 * compares the built objects or the error text with what each case expects. The fixture lays down
 * a project file, a table and a template before each test and loads the project settings, which
 * hold the layer and tag names that content refers to. Tests then add or overwrite files and make
 * a library over the folder, often a new one per step so that nothing loaded earlier answers for a
 * changed file. The settings and the added check are shared by the whole process; the files belong
 * to one test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/ProjectSettings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

enum class Mood { Calm, Angry };
}  // namespace
// The unnamed namespace is closed around this because a template may be specialised only from a
// namespace that encloses it, and engine is not inside the unnamed one.
template <>
struct engine::EnumNames<Mood> {
  // The numbers must agree with the enumerators: "Angry" maps to 1, which is Mood::Angry. A name
  // outside this list, such as "Sleepy", is an error when content is read.
  static constexpr EnumEntry entries[] = {{"Calm", 0}, {"Angry", 1}};
};

namespace {

struct Level {
  int price = 0;
  float value = 0;
  void Reflect(Visitor& v) {
    v("price", price);
    v("value", value);
  }
};

// The "type" key of a table file names this class. Its list of levels is read through Level's own
// Reflect, so a level in the file is an object with "price" and "value".
struct Table : Asset {
  ORVANE_ASSET(Table)
 public:
  std::vector<Level> levels;
  void Reflect(Visitor& v) override { v("levels", levels); }
  // An empty string means valid. Any other text becomes an error against the root of the file, as
  // in "tables/Empty.json: $: a table needs at least one level".
  std::string Validate() const override { return levels.empty() ? "a table needs at least one level" : ""; }
};
ORVANE_REGISTER_ASSET(Table);

// Holds a field of each kind the reading test covers, so one JSON component can exercise numbers,
// text, vectors, enums, containers and references together.
struct Probe : Behaviour {
  ORVANE_COMPONENT(Probe)
 public:
  int count = 0;
  float speed = 1;
  std::string label;
  glm::vec3 offset{0};
  glm::quat turn{1, 0, 0, 0};
  Color tint;
  Mood mood = Mood::Calm;
  std::vector<int> list;
  std::map<std::string, float> weights;
  LayerMask mask;
  Ref<Object> target;
  // Written in content as the path of an object, like target, but it ends up pointing at the Probe
  // on that object.
  Ref<Probe> peer;
  TemplateRef spawn;
  AssetRef<Table> table;
  // The names given here are the JSON keys. A key that is not among them, such as "colour", is
  // reported as an unknown field, so a new member must be added here before content can set it.
  void Reflect(Visitor& v) override {
    v("count", count);
    v("speed", speed);
    v("label", label);
    v("offset", offset);
    v("turn", turn);
    v("tint", tint);
    v("mood", mood);
    v("list", list);
    v("weights", weights);
    v("mask", mask);
    v("target", target);
    v("peer", peer);
    v("spawn", spawn);
    v("table", table);
  }
};
ORVANE_REGISTER_COMPONENT(Probe);

struct ContentTest : ::testing::Test {
  // The process id keeps test processes that run at the same time out of each other's folder.
  // Tests within one process share the path, so SetUp empties it first.
  fs::path dir = fs::temp_directory_path() / ("orvane_content_" + std::to_string(::getpid()));
  World world;
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "tables");
    // The order of the layers sets their numbers: Default is 0, Player 1 and Blocks 2. The layer
    // and mask checks in the reading test depend on it.
    Write("project.json", R"({"layers": ["Default", "Player", "Blocks"], "tags": ["Player"]})");
    Write("tables/Power.json", R"({"type": "Table", "levels": [{"price": 0, "value": 1}, {"price": 10, "value": 2}]})");
    // The target path starts with the root's own name, so "Crate/Lid" means the child Lid of this
    // template.
    Write("templates/Crate.json",
          R"({"name": "Crate", "components": [{"type": "Probe", "label": "crate", "target": "Crate/Lid"}],
                                      "children": [{"name": "Lid"}]})");
    std::vector<std::string> errors;
    // Must succeed before any scene is built, since layer and tag names are looked up in these
    // settings. They are process-wide, so each test loads its own again.
    ASSERT_TRUE(ProjectSettings::Current().Load((dir / "project.json").string(), errors));
  }
  void TearDown() override { fs::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // library reads it. A stream makes no folders: the parent of rel must exist already.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  // Writes the text as scenes/T.json and builds it with a library made for this call. The caller
  // owns the roots, which live on after that library is gone.
  bool Build(const std::string& text, std::vector<std::unique_ptr<Object>>& roots, std::vector<std::string>& errors) {
    ContentLibrary lib(dir.string());
    Write("scenes/T.json", text);
    return lib.BuildScene({"T", "scenes/T.json"}, roots, errors);
  }
};

TEST_F(ContentTest, ReadsEveryFieldKindAndResolvesReferences) {
  ContentLibrary lib(dir.string());
  Write("scenes/T.json", R"({"objects": [
    {"name": "A", "tag": "Player", "layer": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
     "components": [{"type": "Probe", "count": 3, "speed": 2.5, "label": "hi", "offset": [1, 0, 0], "turn": [0, 180, 0],
                     "tint": "#FF000080", "mood": "Angry", "list": [1, 2], "weights": {"iron": 0.5},
                     "mask": ["Player", "Blocks"], "target": "B/C", "peer": "B", "spawn": "templates/Crate.json",
                     "table": "tables/Power.json"}]},
    {"name": "B", "components": [{"type": "Probe", "enabled": false}], "children": [{"name": "C"}]}]})");
  std::vector<std::unique_ptr<Object>> roots;
  std::vector<std::string> errors;
  ASSERT_TRUE(lib.BuildScene({"T", "scenes/T.json"}, roots, errors)) << (errors.empty() ? "" : errors[0]);
  // Roots come in file order: roots[0] is A and roots[1] is B.
  Object& a = *roots[0];
  auto* p = a.GetComponent<Probe>();
  EXPECT_EQ(a.Tag(), "Player");
  EXPECT_EQ(a.Layer(), 1);
  EXPECT_FLOAT_EQ(a.GetTransform().LocalScale().y, 2.0f);
  EXPECT_EQ(p->count, 3);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->label, "hi");
  // The last two hex digits of the colour are its alpha: 80 in hex is 128, so the value is
  // 128/255, about 0.502.
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(p->mood, Mood::Angry);
  EXPECT_EQ(p->list, (std::vector<int>{1, 2}));
  EXPECT_FLOAT_EQ(p->weights["iron"], 0.5f);
  // One bit per layer number: Player sets bit 1 and Blocks bit 2, which gives binary 110, or 6.
  EXPECT_EQ(p->mask.value, 0b110u);
  // A refers to B and its child, which come later in the file, so paths can be resolved only once
  // the objects they name have been built.
  EXPECT_EQ(p->target.Get(), roots[1]->Find("C"));
  EXPECT_EQ(p->peer.Get(), roots[1]->GetComponent<Probe>());
  EXPECT_FALSE(roots[1]->GetComponent<Probe>()->Enabled());
  ASSERT_TRUE(p->spawn);
  // The template's own reference points at the Lid inside the template, not at anything in the
  // scene.
  EXPECT_EQ(p->spawn.Get()->GetComponent<Probe>()->target.Get(), p->spawn.Get()->Find("Lid"));
  ASSERT_TRUE(p->table);
  EXPECT_EQ(p->table->levels[1].price, 10);
}

// The scene entry gives a new name, a position and a count; whatever it leaves out, such as the
// label, comes from the template. The target was written as "Crate/Lid" and must still hold
// although the root is now called Crate2.
TEST_F(ContentTest, TemplateInstanceInASceneIsACopyWithOverrides) {
  std::vector<std::unique_ptr<Object>> roots;
  std::vector<std::string> errors;
  ASSERT_TRUE(Build(R"({"objects": [{"template": "templates/Crate.json", "name": "Crate2", "position": [5, 0, 0],
                                    "components": [{"type": "Probe", "count": 7}]}]})",
                    roots, errors));
  Object& crate = *roots[0];
  EXPECT_EQ(crate.Name(), "Crate2");
  auto* p = crate.GetComponent<Probe>();
  EXPECT_EQ(p->label, "crate");
  EXPECT_EQ(p->count, 7);
  EXPECT_EQ(p->target.Get(), crate.Find("Lid")) << "reference remapped into the copy";
  std::vector<Probe*> all;
  crate.GetComponents(all);
  EXPECT_EQ(all.size(), 1u) << "override, not a second component";
}

TEST_F(ContentTest, BadInputNamesFileAndJsonPath) {
  struct Case {
    const char* json;
    // A fragment that the first error must contain, so the fault meant by the case has to be the
    // first one reported.
    const char* expected;
  };
  // The numeric cases sit just past what the field can hold. 1e39 fits a double but not a float,
  // whose largest value is about 3.4e38. The mask 8589934592 is 2 to the power 33, so cut to 32
  // bits it would silently become an empty mask.
  const Case cases[] = {
      {R"({"objects": [ {"name": "A",, ]})", "scenes/T.json:1:"},
      {R"({"objects": [{"components": [{"type": "Nope"}]}]})",
       "objects[0].components[0].type: unknown component type 'Nope'"},
      {R"({"objects": [{"components": [{"type": "Probe", "count": "three"}]}]})",
       "objects[0].components[0].count: expected a whole number, got a text"},
      {R"({"objects": [{"components": [{"type": "Probe", "colour": 1}]}]})",
       "objects[0].components[0].colour: unknown field"},
      {R"({"objects": [{"components": [{"type": "Probe", "target": "Nowhere"}]}]})",
       "objects[0].components[0].target: no object at path 'Nowhere'"},
      {R"({"objects": [{"components": [{"type": "Probe", "spawn": "templates/Missing.json"}]}]})",
       "templates/Missing.json: cannot open file"},
      {R"({"objects": [{"components": [{"type": "Probe", "mood": "Sleepy"}]}]})", "unknown value 'Sleepy'"},
      {R"({"objects": [{"layer": "Water"}]})", "objects[0].layer: unknown layer 'Water'"},
      {R"({"objects": [{"tag": "Enemy"}]})", "objects[0].tag: unknown tag 'Enemy'"},
      {R"({"objects": [{"components": [{"type": "Probe", "spawn": "../../etc/passwd"}]}]})",
       "must be inside the content folder"},
      {R"({"objects": [{"children": [{"components": [{"type": "Probe", "offset": [1, 2]}]}]}]})",
       "objects[0].children[0].components[0].offset: expected a list of 3 numbers"},
      {R"({"objects": [{"components": [{"type": "Probe", "count": 5000000000}]}]})",
       "objects[0].components[0].count: expected a whole number from -2147483648 to 2147483647, got 5000000000"},
      // Past a signed 32-bit int but within an unsigned one, on both sides of the range.
      {R"({"objects": [{"components": [{"type": "Probe", "count": 3000000000}]}]})",
       "objects[0].components[0].count: expected a whole number from -2147483648 to 2147483647, got 3000000000"},
      {R"({"objects": [{"components": [{"type": "Probe", "count": 2147483648}]}]})",
       "objects[0].components[0].count: expected a whole number from -2147483648 to 2147483647, got 2147483648"},
      {R"({"objects": [{"components": [{"type": "Probe", "count": -2147483649}]}]})",
       "objects[0].components[0].count: expected a whole number from -2147483648 to 2147483647, got -2147483649"},
      {R"({"objects": [{"components": [{"type": "Probe", "list": [1, -3000000000]}]}]})",
       "objects[0].components[0].list[1]: expected a whole number from"},
      {R"({"objects": [{"components": [{"type": "Probe", "speed": 1e39}]}]})",
       "objects[0].components[0].speed: expected a number from -3.4e38 to 3.4e38"},
      {R"({"objects": [{"position": [0, -1e300, 0]}]})", "objects[0].position[1]: expected a number from"},
      {R"({"objects": [{"components": [{"type": "Probe", "mask": 8589934592}]}]})",
       "objects[0].components[0].mask: expected a list of layer names or a mask from 0 to 4294967295"},
      {R"({"objects": [{"components": [{"type": "Probe", "mask": -1}]}]})", "objects[0].components[0].mask"},
      // Read as the last of the two, the first speed would be lost without a word.
      {R"({"objects": [{"components": [{"type": "Probe", "speed": 2, "speed": 3}]}]})",
       "scenes/T.json: $.objects[0].components[0]: the key \"speed\" is given twice"},
      {R"({"objects": [{"scale": 0}]})", "objects[0].scale: expected a non-zero scale"},
      {R"({"objects": [{"children": [{"scale": [1, 0, 1]}]}]})", "objects[0].children[0].scale: expected a non-zero"},
      {R"({"objects": [{"scale": 1e39}]})", "objects[0].scale: expected a number from"},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<Object>> roots;
    std::vector<std::string> errors;
    EXPECT_FALSE(Build(c.json, roots, errors)) << c.json;
    // A failed build hands over no roots, not even those that were read without error.
    EXPECT_TRUE(roots.empty());
    ASSERT_FALSE(errors.empty()) << c.json;
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
  }
}

TEST_F(ContentTest, WholeNumbersAtTheEndsOfTheRangeLoad) {
  // The lowest int is written as a subtraction because 2147483648 does not fit an int: with a
  // minus sign before it the literal would have a wider type, and the list would no longer hold a
  // single type.
  for (const int count : {2147483647, -2147483647 - 1}) {
    std::vector<std::unique_ptr<Object>> roots;
    std::vector<std::string> errors;
    const std::string json = R"({"objects": [{"components": [{"type": "Probe", "count": )" + std::to_string(count) +
                             R"(, "list": [)" + std::to_string(count) + "]}]}]}";
    ASSERT_TRUE(Build(json, roots, errors)) << (errors.empty() ? json : errors[0]);
    EXPECT_EQ(roots[0]->GetComponent<Probe>()->count, count);
    // The braces matter: they make a vector of one element, while parentheses would ask for count
    // zeros.
    EXPECT_EQ(roots[0]->GetComponent<Probe>()->list, std::vector<int>{count});
  }
}

TEST_F(ContentTest, ValidateReportsEveryErrorAcrossFiles) {
  // Gone.json is listed but never written, which is one of four separate faults here. The others
  // are a fraction in a whole-number field, an unknown key in a template and a table without
  // levels.
  Write("scenes/build.json", R"({"scenes": ["scenes/Good.json", "scenes/Gone.json"]})");
  Write("scenes/Good.json", R"({"objects": [{"components": [{"type": "Probe", "count": 1.5}]}]})");
  Write("templates/Bad.json", R"({"name": "X", "bogus": 1})");
  Write("tables/Empty.json", R"({"type": "Table", "levels": []})");
  ContentLibrary lib(dir.string());
  std::vector<std::string> errors;
  EXPECT_FALSE(lib.ValidateAll(errors));
  // The errors are joined so that each can be looked for whatever its place in the list.
  std::string all;
  for (auto& e : errors) all += e + "\n";
  EXPECT_NE(all.find("scenes/Good.json: objects[0].components[0].count"), std::string::npos) << all;
  EXPECT_NE(all.find("templates/Bad.json: $.bogus: unknown field"), std::string::npos) << all;
  EXPECT_NE(all.find("tables/Empty.json: $: a table needs at least one level"), std::string::npos) << all;
  EXPECT_NE(all.find("no file 'scenes/Gone.json'"), std::string::npos) << all;
}

// A broken template or table that other files name (a zone's next zone, a scene's list) is one fault:
// each of its errors is listed once however often it is asked for.
TEST_F(ContentTest, AFileThatFailedToLoadIsReportedOnceHoweverOftenItIsNamed) {
  Write("scenes/build.json", R"({"scenes": ["scenes/Uses.json"]})");
  Write("templates/Broken.json", R"({"name": "B", "components": [{"type": "Probe", "count": 1.5}]})");
  Write("tables/Broken.json", R"({"type": "Table", "levels": []})");
  Write("templates/A.json", R"({"components": [{"type": "Probe", "spawn": "templates/Broken.json"}]})");
  Write("templates/B.json", R"({"components": [{"type": "Probe", "spawn": "templates/A.json",
                                                "table": "tables/Broken.json"}]})");
  // The broken template is reached twice, directly and through B, which spawns A, which spawns
  // Broken. The broken table is also named twice, here and in B. Two faults must therefore give
  // two errors, not four or more.
  Write("scenes/Uses.json", R"({"objects": [{"template": "templates/Broken.json"},
      {"components": [{"type": "Probe", "spawn": "templates/B.json", "table": "tables/Broken.json"}]}]})");
  ContentLibrary lib(dir.string());
  std::vector<std::string> errors;
  EXPECT_FALSE(lib.ValidateAll(errors));
  std::string all;
  for (auto& e : errors) all += e + "\n";
  ASSERT_EQ(errors.size(), 2u) << all;
  EXPECT_NE(errors[0].find("templates/Broken.json: $.components[0].count"), std::string::npos) << all;
  EXPECT_NE(errors[1].find("tables/Broken.json: $: a table needs at least one level"), std::string::npos) << all;
  // Asked for again on a list of its own, it still fails with its errors.
  std::vector<std::string> again;
  // A has no fault of its own: it fails because the template it spawns failed, and the error it
  // passes on is the one for Broken.json.
  EXPECT_EQ(lib.GetTemplate("templates/A.json", again), nullptr);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0], errors[0]);
}

// The reader refuses these while parsing, before any loader code walks the tree.
TEST_F(ContentTest, NumbersBeyondADoubleAndDeepNestingAreErrorsWithTheirPath) {
  // Neither text is ever closed, so the expected error must come from the depth limit, long before
  // the reader reaches the end of the text.
  std::string deepObjects = R"({"objects": [)",
              deepLists = R"({"objects": [{"components": [{"type": "Probe", "list": )";
  for (int i = 0; i < 20000; ++i) deepObjects += R"({"children": [)";
  for (int i = 0; i < 20000; ++i) deepLists += "[";
  struct Case {
    std::string json;
    std::string expected;
  };
  // 1e400 and -1e999 are beyond even a double, which ends near 1.8e308, so they fail in the
  // parser. A value such as 1e39 parses and is refused later by the range check of the field.
  const Case cases[] = {
      {R"({"objects": [{"position": [0, 1e400, 0]}]})", "scenes/T.json: $.objects[0].position[1]: number overflow"},
      {R"({"objects": [{"name": "A"}, {"components": [{"type": "Probe", "speed": -1e999}]}]})",
       "scenes/T.json: $.objects[1].components[0].speed: number overflow parsing '-1e999'"},
      {R"({"objects": [], "x": [[1], [2], 1E400]})", "$.x[2]: number overflow"},
      {deepObjects, "scenes/T.json: $.objects[0].children[0].children[0]"},
      {deepObjects, "nest deeper than 64 levels"},
      {deepLists, "scenes/T.json: $.objects[0].components[0].list[0][0]"},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<Object>> roots;
    std::vector<std::string> errors;
    // The deep texts are hundreds of thousands of characters long, so a failure prints only the
    // first 80.
    EXPECT_FALSE(Build(c.json, roots, errors)) << c.json.substr(0, 80);
    ASSERT_EQ(errors.size(), 1u) << c.json.substr(0, 80);
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
  }
}

TEST_F(ContentTest, TemplatesNestedBeyondTheLimitAreAnErrorNotACrash) {
  // Writes C0 to C(length - 1), each with the next as its child and the last with none. Doubled
  // braces are literal ones in a format string, so C0 reads {"name": "C0", "children":
  // [{"template": "templates/C1.json"}]}.
  auto chain = [&](int length) {
    for (int i = 0; i < length; ++i) {
      const std::string child =
          i + 1 < length ? fmt::format(R"(, "children": [{{"template": "templates/C{}.json"}}])", i + 1) : "";
      Write(fmt::format("templates/C{}.json", i), fmt::format(R"({{"name": "C{}"{}}})", i, child));
    }
  };
  // Sixteen files, C0 to C15, are exactly at the limit and must still load.
  chain(16);
  {
    ContentLibrary lib(dir.string());
    std::vector<std::string> errors;
    EXPECT_NE(lib.GetTemplate("templates/C0.json", errors), nullptr) << (errors.empty() ? "" : errors[0]);
  }
  // Rewrites the same files as a longer chain, so C15 now has C16 as its child. That is the
  // seventeenth template, and the one the error names.
  chain(5000);
  ContentLibrary lib(dir.string());
  std::vector<std::string> errors;
  EXPECT_EQ(lib.GetTemplate("templates/C0.json", errors), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("template 'templates/C16.json' nests templates deeper than 16 levels"), std::string::npos)
      << errors[0];
}

TEST_F(ContentTest, ValidateReadsEveryFileOfTheBuildListAsAScene) {
  // Crate and Power are valid as a template and as a table, so the error can come only from being
  // listed as scenes. The last case makes the build list name itself.
  const std::pair<const char*, const char*> cases[] = {
      {"templates/Crate.json", "templates/Crate.json: $: expected {\"objects\": [...]}"},
      {"tables/Power.json", "tables/Power.json: $: expected {\"objects\": [...]}"},
      {"scenes/build.json", "scenes/build.json: $: expected {\"objects\": [...]}"},
  };
  for (auto [file, expected] : cases) {
    Write("scenes/build.json", fmt::format(R"({{"scenes": ["{}"]}})", file));
    ContentLibrary lib(dir.string());
    std::vector<std::string> errors;
    EXPECT_FALSE(lib.ValidateAll(errors)) << file;
    std::string all;
    for (auto& e : errors) all += e + "\n";
    EXPECT_NE(all.find(expected), std::string::npos) << all;
  }
}

// A rule across files: two templates may not share a root name starting with "Twin".
void TwinNames(ContentLibrary& library, std::vector<std::string>& errors) {
  // Maps each root name to the first file that used it.
  std::map<std::string, std::string> seen;
  for (const std::string& file : library.ListFiles("templates")) {
    const Object* root = library.GetTemplate(file);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // A null root is a template that did not load and has no name to compare.
    if (!root || root->Name().rfind("Twin", 0) != 0) continue;
    // emplace leaves an existing entry alone, so at points to the earlier file and the later one
    // gets the error.
    if (auto [at, added] = seen.emplace(root->Name(), file); !added)
      errors.push_back(file + ": the name '" + root->Name() + "' is taken by " + at->second);
  }
}
// The comma expression exists to run AddCheck before main starts; the bool only gives it a place
// to stand. The check then applies to the whole process, so other tests that validate must avoid
// root names starting with "Twin".
const bool twinCheck = (ContentLibrary::AddCheck(&TwinNames), true);

TEST_F(ContentTest, ValidateRunsTheAddedChecksOverTheLoadedContent) {
  Write("scenes/build.json", R"({"scenes": []})");
  fs::create_directories(dir / "templates/a");
  fs::create_directories(dir / "templates/b");
  Write("templates/a/One.json", R"({"name": "TwinA"})");
  Write("templates/b/Two.json", R"({"name": "TwinA"})");
  Write("templates/Three.json", R"({"name": "TwinB"})");
  ContentLibrary lib(dir.string());
  // The listing goes into subfolders and is sorted with capitals before small letters. The order
  // decides which of two twins is blamed: a/One.json comes first and keeps the name.
  EXPECT_EQ(lib.ListFiles("templates"), (std::vector<std::string>{"templates/Crate.json", "templates/Three.json",
                                                                  "templates/a/One.json", "templates/b/Two.json"}));
  EXPECT_TRUE(lib.ListFiles("nothing").empty());
  std::vector<std::string> errors;
  EXPECT_FALSE(lib.ValidateAll(errors));
  // Only the pair of TwinA roots clashes: TwinB is used once, and Crate lacks the prefix.
  ASSERT_EQ(errors.size(), 1u) << errors[0];
  EXPECT_EQ(errors[0], "templates/b/Two.json: the name 'TwinA' is taken by templates/a/One.json");
}

// The check before a start builds only the scene it starts in; the other files are all checked.
// The default start checks the first scene and the one after it (which a splash hands over to).
TEST_F(ContentTest, TheStartCheckBuildsOnlyTheStartingSceneOfTheScenes) {
  Write("scenes/build.json", R"({"scenes": ["scenes/First.json", "scenes/Next.json", "scenes/Broken.json"]})");
  Write("scenes/First.json", R"({"objects": [{"name": "A"}]})");
  Write("scenes/Next.json", R"({"objects": [{"name": "B"}]})");
  Write("scenes/Broken.json", R"({"objects": [{"components": [{"type": "NoSuchType"}]}]})");
  struct Case {
    const char* scene;
    bool valid;
  };
  // The empty name means the default start, which covers First and Next but not Broken, third in
  // the list. Naming Broken makes it the starting scene, so its unknown component type is found.
  for (const Case& c : {Case{"", true}, Case{"First", true}, Case{"Broken", false}}) {
    ContentLibrary lib(dir.string());
    std::vector<std::string> errors;
    EXPECT_EQ(lib.ValidateForStart(c.scene, errors), c.valid) << c.scene;
    for (const std::string& e : errors) EXPECT_NE(e.find("scenes/Broken.json"), std::string::npos) << e;
  }
  ContentLibrary lib(dir.string());
  std::vector<std::string> errors;
  EXPECT_FALSE(lib.ValidateAll(errors));
  // Broken now directly follows First, so the default start has to build it.
  Write("scenes/build.json", R"({"scenes": ["scenes/First.json", "scenes/Broken.json"]})");
  errors.clear();
  EXPECT_FALSE(ContentLibrary(dir.string()).ValidateForStart("", errors)) << "the scene after the first";
  // The list still holds the errors of the call above, so success must be judged by what this call
  // adds, not by whether the list is empty.
  EXPECT_TRUE(ContentLibrary(dir.string()).ValidateForStart("First", errors));
  Write("tables/Empty.json", R"({"type": "Table", "levels": []})");
  EXPECT_FALSE(ContentLibrary(dir.string()).ValidateForStart("First", errors)) << "tables are still checked";
}

TEST_F(ContentTest, TheObjectsTheStartCheckBuiltServeTheFirstLoadOnly) {
  Write("scenes/build.json", R"({"scenes": ["scenes/First.json"]})");
  Write("scenes/First.json", R"({"objects": [{"name": "Checked"}]})");
  ContentLibrary lib(dir.string());
  std::vector<std::string> errors;
  ASSERT_TRUE(lib.ValidateForStart("", errors));
  // Changing the file after the check shows where each load gets its objects. The first still
  // returns "Checked", built during validation; the second reads the disk and returns "Rebuilt".
  Write("scenes/First.json", R"({"objects": [{"name": "Rebuilt"}]})");
  for (const char* expected : {"Checked", "Rebuilt"}) {
    std::vector<std::unique_ptr<Object>> roots;
    ASSERT_TRUE(lib.BuildScene({"First", "scenes/First.json"}, roots, errors));
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->Name(), expected);
  }
}

}  // namespace

namespace {

struct Meter : Behaviour {
  ORVANE_COMPONENT(Meter)
 public:
  float full = 10;
  float remaining = 0;
  void Reflect(Visitor& v) override {
    v("full", full);
    // The text completes the error message: "set at run time by the gauge as it drains". The field
    // is still visited, because copying an object has to carry its value.
    v.ReadOnly("remaining", remaining, "the gauge as it drains");
  }
};
ORVANE_REGISTER_COMPONENT(Meter);

TEST_F(ContentTest, ReadOnlyFieldsRefuseAValueFromContentButStillCopy) {
  std::vector<std::unique_ptr<Object>> roots;
  std::vector<std::string> errors;
  EXPECT_FALSE(Build(R"({"objects": [{"components": [{"type": "Meter", "remaining": 3}]}]})", roots, errors));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("objects[0].components[0].remaining: read-only field: set at run time by the gauge as it "
                           "drains; a value here is never read"),
            std::string::npos)
      << errors[0];
  errors.clear();
  ASSERT_TRUE(Build(R"({"objects": [{"components": [{"type": "Meter", "full": 4}]}]})", roots, errors));
  auto* meter = roots[0]->GetComponent<Meter>();
  // Set from code, which the read-only rule does not prevent. The value differs from the default
  // of 0, so finding 2 in the clone proves it was copied.
  meter->remaining = 2;
  auto copy = World::CloneTree(*roots[0]);
  EXPECT_FLOAT_EQ(copy->GetComponent<Meter>()->remaining, 2.0f);
  EXPECT_FLOAT_EQ(copy->GetComponent<Meter>()->full, 4.0f);
}

TEST_F(ContentTest, ValidateReportsAReadOnlyFieldSetInATemplateOrAnInstanceOfIt) {
  Write("scenes/build.json", R"({"scenes": ["scenes/Dial.json"]})");
  Write("templates/Gauge.json", R"({"name": "Gauge", "components": [{"type": "Meter", "remaining": 1}]})");
  Write("templates/Clean.json", R"({"name": "Clean", "components": [{"type": "Meter", "full": 2}]})");
  // The template used here is valid; the fault lies in the override. The error must name this
  // scene and not mention Clean.json, which the last check confirms.
  Write("scenes/Dial.json", R"({"objects": [{"template": "templates/Clean.json",
                                             "components": [{"type": "Meter", "remaining": 5}]}]})");
  ContentLibrary lib(dir.string());
  std::vector<std::string> errors;
  EXPECT_FALSE(lib.ValidateAll(errors));
  std::string all;
  for (auto& e : errors) all += e + "\n";
  EXPECT_NE(all.find("templates/Gauge.json: $.components[0].remaining: read-only field: set at run time by the gauge"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("scenes/Dial.json: objects[0].components[0].remaining: read-only field"), std::string::npos)
      << all;
  EXPECT_EQ(all.find("Clean.json"), std::string::npos) << all;
}

}  // namespace
