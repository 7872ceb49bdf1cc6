#include <gtest/gtest.h>

#include "platform/foundation/xml_writer.hpp"

namespace quorbelui::foundation {
namespace {
namespace QUORBELUI_TEST_UNIT {

using Children = std::vector<XmlElement>;

// Every form of content at three depths, with markup in names and text.
XmlElement sample() {
  return {"root",
          {{"a", "1"}, {"b", "x<\"y\">&'z'"}},
          Children{{"empty", {{"k", "v"}}},
                   {"text", {}, "t&<>"},
                   {"blank", {}, ""},
                   {"parent", {}, Children{{"leaf", {}, "deep"}, {"bare"}}},
                   {"none", {}, Children{}}}};
}

TEST(XmlWriter, LaysOutLinesDownToTheStyleDepth) {
  struct Case {
    XmlStyle style;
    std::string text;
  };
  const Case cases[] = {
      {{},
       "<root a=\"1\" b=\"x&lt;&quot;y&quot;&gt;&amp;&apos;z&apos;\">\n"
       "  <empty k=\"v\"/>\n"
       "  <text>t&amp;&lt;&gt;</text>\n"
       "  <blank></blank>\n"
       "  <parent>\n"
       "    <leaf>deep</leaf>\n"
       "    <bare/>\n"
       "  </parent>\n"
       "  <none>\n"
       "  </none>\n"
       "</root>\n"},
      {{XmlInvalidCharacters::drop, 1, ""},
       "<root a=\"1\" b=\"x&lt;&quot;y&quot;&gt;&amp;&apos;z&apos;\">\n"
       "<empty k=\"v\"/>\n"
       "<text>t&amp;&lt;&gt;</text>\n"
       "<blank></blank>\n"
       "<parent><leaf>deep</leaf><bare/></parent>\n"
       "<none></none>\n"
       "</root>\n"},
      {{XmlInvalidCharacters::replace, 0, "\t"},
       "<root a=\"1\" b=\"x&lt;&quot;y&quot;&gt;&amp;&apos;z&apos;\"><empty k=\"v\"/><text>t&amp;&lt;&gt;</text>"
       "<blank></blank><parent><leaf>deep</leaf><bare/></parent><none></none></root>\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(writeXml(sample(), c.style), c.text);
  EXPECT_EQ(writeXml({"only"}, {}), "<only/>\n");
}

TEST(XmlWriter, TheStylesPolicyCoversAttributesAndText) {
  XmlElement element{"e", {{"v", "a\rb\x01"}}, "c\rd\xEF\xBF\xBE"};
  EXPECT_EQ(writeXml(element, {XmlInvalidCharacters::replace}), "<e v=\"a\rb\xEF\xBF\xBD\">c\rd\xEF\xBF\xBD</e>\n");
  EXPECT_EQ(writeXml(element, {XmlInvalidCharacters::drop}), "<e v=\"ab\">cd</e>\n");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::foundation
