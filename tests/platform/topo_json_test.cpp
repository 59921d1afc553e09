#include "platform/ui/topo_json.h"

#include <gtest/gtest.h>

TEST(TopoJson, JoinsQuantizedArcsIntoRingsAndWalksNegativeArcsBackwards) {
    // Two arcs meet at their ends: a square from (0,0) to (2,1) in file units,
    // scaled by (1, 0.5) and shifted by (-10, 20). Arc 1 runs backwards in the ring.
    const QByteArray json = R"({"type":"Topology",
        "transform":{"scale":[1,0.5],"translate":[-10,20]},
        "arcs":[[[0,0],[2,0],[0,2]], [[0,0],[0,2],[2,0]]],
        "objects":{"land":{"type":"GeometryCollection","geometries":[
            {"type":"MultiPolygon","arcs":[[[0,-2]]]},
            {"type":"Point","coordinates":[0,0]}]}}})";
    const QList<TopoPolygon> polygons = TopoJsonPolygons(json, "land");
    ASSERT_EQ(polygons.size(), 1);
    ASSERT_EQ(polygons[0].Rings.size(), 1);
    const QList<QPointF> expected = {{-10, 20}, {-8, 20}, {-8, 21}, {-10, 21}, {-10, 20}};
    EXPECT_EQ(polygons[0].Rings[0], expected);
}

TEST(TopoJson, RejectsWhatIsNoUsableTopology) {
    const char* texts[] = {
        "not json",
        R"({"type":"FeatureCollection"})",
        R"({"type":"Topology","arcs":[],"objects":{}})",
        R"({"type":"Topology","arcs":[],"objects":{"land":{"type":"Polygon","arcs":[[3]]}}})",
    };
    for (const char* text : texts)
        EXPECT_THROW(TopoJsonPolygons(text, "land"), std::runtime_error) << text;
}
