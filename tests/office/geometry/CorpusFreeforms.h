/*
 * Holds three custom geometries from one corpus slide as DrawingML text, each with the name and
 * size of the shape it belongs to, for geometry tests to parse and evaluate. Each xml string is a
 * whole a:custGeom element: a guide list whose formulas refer to earlier guides and to the
 * built-in names w, h and ss, then connection sites, a text rectangle and a path list. The three
 * differ in what their paths draw: straight lines left open, four arcs closed, and cubic curves
 * with lines closed. Being inline constexpr, each constant is one object shared by every file that
 * includes the header.
 */
#pragma once

// Freeforms copied unchanged from the corpus deck poi-customGeo.pptx (ppt/slides/slide6.xml),
// with the size of the shape each belongs to; line breaks fall between elements only.

namespace geometrytest {

// Ties a geometry to the name and size of the shape that owns it on the slide; the size is whole
// numbers kept as double.
struct CorpusFreeform {
    const char* shape;
    double width;
    double height;
    // Begins with a line break before <a:custGeom>, so the reader must accept leading whitespace.
    const char* xml;
};

// An open polyline: the path moves to (f2, f2) and draws three lines with no close. Only the
// constant guides f2 to f5 feed the path; f0, f1 and f6 to f22 feed only the text rectangle, with
// f6 = w·1/1915417 as its width factor. The path's own w and h, 1915417 by 455782, differ from the
// shape's 1916112 by 455612, so path points are scaled to the shape: f3, equal to the path width,
// lands at the shape's full width of 1916112.
inline constexpr CorpusFreeform kPolyline{"Freeform 4", 1916112, 455612, R"xml(
<a:custGeom><a:avLst/><a:gdLst><a:gd name="f0" fmla="val w"/><a:gd name="f1" fmla="val h"/>
<a:gd name="f2" fmla="val 0"/><a:gd name="f3" fmla="val 1915417"/>
<a:gd name="f4" fmla="val 455782"/><a:gd name="f5" fmla="val 310602"/>
<a:gd name="f6" fmla="*/ f0 1 1915417"/><a:gd name="f7" fmla="*/ f1 1 455782"/>
<a:gd name="f8" fmla="val f2"/><a:gd name="f9" fmla="val f3"/><a:gd name="f10" fmla="val f4"/>
<a:gd name="f11" fmla="+- f10 0 f8"/><a:gd name="f12" fmla="+- f9 0 f8"/>
<a:gd name="f13" fmla="*/ f12 1 1915417"/><a:gd name="f14" fmla="*/ f11 1 455782"/>
<a:gd name="f15" fmla="*/ 0 1 f13"/><a:gd name="f16" fmla="*/ 1915417 1 f13"/>
<a:gd name="f17" fmla="*/ 0 1 f14"/><a:gd name="f18" fmla="*/ 455782 1 f14"/>
<a:gd name="f19" fmla="*/ f15 f6 1"/><a:gd name="f20" fmla="*/ f16 f6 1"/>
<a:gd name="f21" fmla="*/ f18 f7 1"/><a:gd name="f22" fmla="*/ f17 f7 1"/></a:gdLst><a:ahLst/>
<a:cxnLst><a:cxn ang="3cd4"><a:pos x="hc" y="t"/></a:cxn><a:cxn ang="0"><a:pos x="r" y="vc"/>
</a:cxn><a:cxn ang="cd4"><a:pos x="hc" y="b"/></a:cxn><a:cxn ang="cd2"><a:pos x="l" y="vc"/>
</a:cxn></a:cxnLst><a:rect l="f19" t="f22" r="f20" b="f21"/><a:pathLst>
<a:path w="1915417" h="455782"><a:moveTo><a:pt x="f2" y="f2"/></a:moveTo><a:lnTo>
<a:pt x="f2" y="f5"/></a:lnTo><a:lnTo><a:pt x="f3" y="f5"/></a:lnTo><a:lnTo>
<a:pt x="f3" y="f4"/></a:lnTo></a:path></a:pathLst></a:custGeom>)xml"};

// A closed outline of four arcTo segments joined by lines, with one adjust value, f0 = 2160, which
// a handle moves along x between f7 and f10. The path has no w or h, so its points are in shape
// coordinates, and guides must be evaluated in list order because each uses only earlier ones.
// With w = 1566863 and h = 995363: f17 pins 2160 into 0..10800 unchanged, f29 = min(h/21600,
// w/21600) ≈ 46.0816, and the start point f38 = 2160·f29 ≈ 99536.3. The first arc's radii f47 and
// f48 are both |f38 − f37| ≈ 99536.3, and because f42 is negative, ?: picks its third operand,
// giving that arc a sweep of f18 = −f2 = −5400000.
inline constexpr CorpusFreeform kRoundedRectangleOfArcs{"Freeform 8", 1566863, 995363, R"xml(
<a:custGeom><a:avLst><a:gd name="f0" fmla="val 2160"/></a:avLst><a:gdLst>
<a:gd name="f1" fmla="val 10800000"/><a:gd name="f2" fmla="val 5400000"/>
<a:gd name="f3" fmla="val 16200000"/><a:gd name="f4" fmla="val w"/>
<a:gd name="f5" fmla="val h"/><a:gd name="f6" fmla="val ss"/><a:gd name="f7" fmla="val 0"/>
<a:gd name="f8" fmla="*/ 5419351 1 1725033"/><a:gd name="f9" fmla="val 45"/>
<a:gd name="f10" fmla="val 10800"/><a:gd name="f11" fmla="val -2147483647"/>
<a:gd name="f12" fmla="val 2147483647"/><a:gd name="f13" fmla="abs f4"/>
<a:gd name="f14" fmla="abs f5"/><a:gd name="f15" fmla="abs f6"/>
<a:gd name="f16" fmla="*/ f8 1 180"/><a:gd name="f17" fmla="pin 0 f0 10800"/>
<a:gd name="f18" fmla="+- 0 0 f2"/><a:gd name="f19" fmla="?: f13 f4 1"/>
<a:gd name="f20" fmla="?: f14 f5 1"/><a:gd name="f21" fmla="?: f15 f6 1"/>
<a:gd name="f22" fmla="*/ f9 f16 1"/><a:gd name="f23" fmla="+- f7 f17 0"/>
<a:gd name="f24" fmla="*/ f19 1 21600"/><a:gd name="f25" fmla="*/ f20 1 21600"/>
<a:gd name="f26" fmla="*/ 21600 f19 1"/><a:gd name="f27" fmla="*/ 21600 f20 1"/>
<a:gd name="f28" fmla="+- 0 0 f22"/><a:gd name="f29" fmla="min f25 f24"/>
<a:gd name="f30" fmla="*/ f26 1 f21"/><a:gd name="f31" fmla="*/ f27 1 f21"/>
<a:gd name="f32" fmla="*/ f28 f1 1"/><a:gd name="f33" fmla="*/ f32 1 f8"/>
<a:gd name="f34" fmla="+- f31 0 f17"/><a:gd name="f35" fmla="+- f30 0 f17"/>
<a:gd name="f36" fmla="*/ f17 f29 1"/><a:gd name="f37" fmla="*/ f7 f29 1"/>
<a:gd name="f38" fmla="*/ f23 f29 1"/><a:gd name="f39" fmla="*/ f31 f29 1"/>
<a:gd name="f40" fmla="*/ f30 f29 1"/><a:gd name="f41" fmla="+- f33 0 f2"/>
<a:gd name="f42" fmla="+- f37 0 f38"/><a:gd name="f43" fmla="+- f38 0 f37"/>
<a:gd name="f44" fmla="*/ f34 f29 1"/><a:gd name="f45" fmla="*/ f35 f29 1"/>
<a:gd name="f46" fmla="cos 1 f41"/><a:gd name="f47" fmla="abs f42"/>
<a:gd name="f48" fmla="abs f43"/><a:gd name="f49" fmla="?: f42 f18 f2"/>
<a:gd name="f50" fmla="?: f42 f2 f18"/><a:gd name="f51" fmla="?: f42 f3 f2"/>
<a:gd name="f52" fmla="?: f42 f2 f3"/><a:gd name="f53" fmla="+- f39 0 f44"/>
<a:gd name="f54" fmla="?: f43 f18 f2"/><a:gd name="f55" fmla="?: f43 f2 f18"/>
<a:gd name="f56" fmla="+- f40 0 f45"/><a:gd name="f57" fmla="+- f44 0 f39"/>
<a:gd name="f58" fmla="+- f45 0 f40"/><a:gd name="f59" fmla="?: f42 0 f1"/>
<a:gd name="f60" fmla="?: f42 f1 0"/><a:gd name="f61" fmla="+- 0 0 f46"/>
<a:gd name="f62" fmla="?: f42 f52 f51"/><a:gd name="f63" fmla="?: f42 f51 f52"/>
<a:gd name="f64" fmla="?: f43 f50 f49"/><a:gd name="f65" fmla="abs f53"/>
<a:gd name="f66" fmla="?: f53 0 f1"/><a:gd name="f67" fmla="?: f53 f1 0"/>
<a:gd name="f68" fmla="?: f53 f54 f55"/><a:gd name="f69" fmla="abs f56"/>
<a:gd name="f70" fmla="abs f57"/><a:gd name="f71" fmla="?: f56 f18 f2"/>
<a:gd name="f72" fmla="?: f56 f2 f18"/><a:gd name="f73" fmla="?: f56 f3 f2"/>
<a:gd name="f74" fmla="?: f56 f2 f3"/><a:gd name="f75" fmla="abs f58"/>
<a:gd name="f76" fmla="?: f58 f18 f2"/><a:gd name="f77" fmla="?: f58 f2 f18"/>
<a:gd name="f78" fmla="?: f58 f60 f59"/><a:gd name="f79" fmla="?: f58 f59 f60"/>
<a:gd name="f80" fmla="*/ f17 f61 1"/><a:gd name="f81" fmla="?: f43 f63 f62"/>
<a:gd name="f82" fmla="?: f43 f67 f66"/><a:gd name="f83" fmla="?: f43 f66 f67"/>
<a:gd name="f84" fmla="?: f56 f74 f73"/><a:gd name="f85" fmla="?: f56 f73 f74"/>
<a:gd name="f86" fmla="?: f57 f72 f71"/><a:gd name="f87" fmla="?: f42 f78 f79"/>
<a:gd name="f88" fmla="?: f42 f76 f77"/><a:gd name="f89" fmla="*/ f80 3163 1"/>
<a:gd name="f90" fmla="?: f53 f82 f83"/><a:gd name="f91" fmla="?: f57 f85 f84"/>
<a:gd name="f92" fmla="*/ f89 1 7636"/><a:gd name="f93" fmla="+- f7 f92 0"/>
<a:gd name="f94" fmla="+- f30 0 f92"/><a:gd name="f95" fmla="+- f31 0 f92"/>
<a:gd name="f96" fmla="*/ f93 f29 1"/><a:gd name="f97" fmla="*/ f94 f29 1"/>
<a:gd name="f98" fmla="*/ f95 f29 1"/></a:gdLst><a:ahLst>
<a:ahXY gdRefX="f0" minX="f7" maxX="f10"><a:pos x="f36" y="f37"/></a:ahXY></a:ahLst><a:cxnLst>
<a:cxn ang="3cd4"><a:pos x="hc" y="t"/></a:cxn><a:cxn ang="0"><a:pos x="r" y="vc"/></a:cxn>
<a:cxn ang="cd4"><a:pos x="hc" y="b"/></a:cxn><a:cxn ang="cd2"><a:pos x="l" y="vc"/></a:cxn>
</a:cxnLst><a:rect l="f96" t="f96" r="f97" b="f98"/><a:pathLst><a:path><a:moveTo>
<a:pt x="f38" y="f37"/></a:moveTo><a:arcTo wR="f47" hR="f48" stAng="f81" swAng="f64"/><a:lnTo>
<a:pt x="f37" y="f44"/></a:lnTo><a:arcTo wR="f48" hR="f65" stAng="f90" swAng="f68"/><a:lnTo>
<a:pt x="f45" y="f39"/></a:lnTo><a:arcTo wR="f69" hR="f70" stAng="f91" swAng="f86"/><a:lnTo>
<a:pt x="f40" y="f38"/></a:lnTo><a:arcTo wR="f75" hR="f47" stAng="f87" swAng="f88"/><a:close/>
</a:path></a:pathLst></a:custGeom>)xml"};

// A rounded outline of eight cubicBezTo curves and four lines, then closed. Every path point is a
// plain val guide, so its coordinates are constants in a path space of 1567160 by 995146, which
// differs from the shape's 1566862 by 995363; f27 = w/1567160 ≈ 0.99981 is the width ratio. The
// path starts at (f5, f8) = (0, 99515), and its last line returns there before the close. Besides
// the four side sites, thirteen connection sites share the angle f50; the first and last sit at
// the same point (f83, f84). The guides from f26 on feed only those sites and the text rectangle.
inline constexpr CorpusFreeform kRoundedRectangleOfCurves{"Freeform 9", 1566862, 995363, R"xml(
<a:custGeom><a:avLst/><a:gdLst><a:gd name="f0" fmla="val 10800000"/>
<a:gd name="f1" fmla="val 5400000"/><a:gd name="f2" fmla="val 180"/>
<a:gd name="f3" fmla="val w"/><a:gd name="f4" fmla="val h"/><a:gd name="f5" fmla="val 0"/>
<a:gd name="f6" fmla="val 1567160"/><a:gd name="f7" fmla="val 995146"/>
<a:gd name="f8" fmla="val 99515"/><a:gd name="f9" fmla="val 73122"/>
<a:gd name="f10" fmla="val 10485"/><a:gd name="f11" fmla="val 47810"/>
<a:gd name="f12" fmla="val 29147"/><a:gd name="f13" fmla="val 10484"/>
<a:gd name="f14" fmla="val 1467645"/><a:gd name="f15" fmla="val 1494038"/>
<a:gd name="f16" fmla="val 1519350"/><a:gd name="f17" fmla="val 1538013"/>
<a:gd name="f18" fmla="val 1556676"/><a:gd name="f19" fmla="val 895631"/>
<a:gd name="f20" fmla="val 922024"/><a:gd name="f21" fmla="val 1556675"/>
<a:gd name="f22" fmla="val 947336"/><a:gd name="f23" fmla="val 965999"/>
<a:gd name="f24" fmla="val 984662"/><a:gd name="f25" fmla="val 984661"/>
<a:gd name="f26" fmla="+- 0 0 -90"/><a:gd name="f27" fmla="*/ f3 1 1567160"/>
<a:gd name="f28" fmla="*/ f4 1 995146"/><a:gd name="f29" fmla="val f5"/>
<a:gd name="f30" fmla="val f6"/><a:gd name="f31" fmla="val f7"/>
<a:gd name="f32" fmla="*/ f26 f0 1"/><a:gd name="f33" fmla="+- f31 0 f29"/>
<a:gd name="f34" fmla="+- f30 0 f29"/><a:gd name="f35" fmla="*/ f32 1 f2"/>
<a:gd name="f36" fmla="*/ f34 1 1567160"/><a:gd name="f37" fmla="*/ f33 1 995146"/>
<a:gd name="f38" fmla="*/ 0 f34 1"/><a:gd name="f39" fmla="*/ 99515 f33 1"/>
<a:gd name="f40" fmla="*/ 29147 f34 1"/><a:gd name="f41" fmla="*/ 29147 f33 1"/>
<a:gd name="f42" fmla="*/ 99515 f34 1"/><a:gd name="f43" fmla="*/ 0 f33 1"/>
<a:gd name="f44" fmla="*/ 1467645 f34 1"/><a:gd name="f45" fmla="*/ 1538013 f34 1"/>
<a:gd name="f46" fmla="*/ 1567160 f34 1"/><a:gd name="f47" fmla="*/ 895631 f33 1"/>
<a:gd name="f48" fmla="*/ 965999 f33 1"/><a:gd name="f49" fmla="*/ 995146 f33 1"/>
<a:gd name="f50" fmla="+- f35 0 f1"/><a:gd name="f51" fmla="*/ f38 1 1567160"/>
<a:gd name="f52" fmla="*/ f39 1 995146"/><a:gd name="f53" fmla="*/ f40 1 1567160"/>
<a:gd name="f54" fmla="*/ f41 1 995146"/><a:gd name="f55" fmla="*/ f42 1 1567160"/>
<a:gd name="f56" fmla="*/ f43 1 995146"/><a:gd name="f57" fmla="*/ f44 1 1567160"/>
<a:gd name="f58" fmla="*/ f45 1 1567160"/><a:gd name="f59" fmla="*/ f46 1 1567160"/>
<a:gd name="f60" fmla="*/ f47 1 995146"/><a:gd name="f61" fmla="*/ f48 1 995146"/>
<a:gd name="f62" fmla="*/ f49 1 995146"/><a:gd name="f63" fmla="*/ f29 1 f36"/>
<a:gd name="f64" fmla="*/ f30 1 f36"/><a:gd name="f65" fmla="*/ f29 1 f37"/>
<a:gd name="f66" fmla="*/ f31 1 f37"/><a:gd name="f67" fmla="*/ f51 1 f36"/>
<a:gd name="f68" fmla="*/ f52 1 f37"/><a:gd name="f69" fmla="*/ f53 1 f36"/>
<a:gd name="f70" fmla="*/ f54 1 f37"/><a:gd name="f71" fmla="*/ f55 1 f36"/>
<a:gd name="f72" fmla="*/ f56 1 f37"/><a:gd name="f73" fmla="*/ f57 1 f36"/>
<a:gd name="f74" fmla="*/ f58 1 f36"/><a:gd name="f75" fmla="*/ f59 1 f36"/>
<a:gd name="f76" fmla="*/ f60 1 f37"/><a:gd name="f77" fmla="*/ f61 1 f37"/>
<a:gd name="f78" fmla="*/ f62 1 f37"/><a:gd name="f79" fmla="*/ f63 f27 1"/>
<a:gd name="f80" fmla="*/ f64 f27 1"/><a:gd name="f81" fmla="*/ f66 f28 1"/>
<a:gd name="f82" fmla="*/ f65 f28 1"/><a:gd name="f83" fmla="*/ f67 f27 1"/>
<a:gd name="f84" fmla="*/ f68 f28 1"/><a:gd name="f85" fmla="*/ f69 f27 1"/>
<a:gd name="f86" fmla="*/ f70 f28 1"/><a:gd name="f87" fmla="*/ f71 f27 1"/>
<a:gd name="f88" fmla="*/ f72 f28 1"/><a:gd name="f89" fmla="*/ f73 f27 1"/>
<a:gd name="f90" fmla="*/ f74 f27 1"/><a:gd name="f91" fmla="*/ f75 f27 1"/>
<a:gd name="f92" fmla="*/ f76 f28 1"/><a:gd name="f93" fmla="*/ f77 f28 1"/>
<a:gd name="f94" fmla="*/ f78 f28 1"/></a:gdLst><a:ahLst/><a:cxnLst><a:cxn ang="3cd4">
<a:pos x="hc" y="t"/></a:cxn><a:cxn ang="0"><a:pos x="r" y="vc"/></a:cxn><a:cxn ang="cd4">
<a:pos x="hc" y="b"/></a:cxn><a:cxn ang="cd2"><a:pos x="l" y="vc"/></a:cxn><a:cxn ang="f50">
<a:pos x="f83" y="f84"/></a:cxn><a:cxn ang="f50"><a:pos x="f85" y="f86"/></a:cxn>
<a:cxn ang="f50"><a:pos x="f87" y="f88"/></a:cxn><a:cxn ang="f50"><a:pos x="f89" y="f88"/>
</a:cxn><a:cxn ang="f50"><a:pos x="f90" y="f86"/></a:cxn><a:cxn ang="f50">
<a:pos x="f91" y="f84"/></a:cxn><a:cxn ang="f50"><a:pos x="f91" y="f92"/></a:cxn>
<a:cxn ang="f50"><a:pos x="f90" y="f93"/></a:cxn><a:cxn ang="f50"><a:pos x="f89" y="f94"/>
</a:cxn><a:cxn ang="f50"><a:pos x="f87" y="f94"/></a:cxn><a:cxn ang="f50">
<a:pos x="f85" y="f93"/></a:cxn><a:cxn ang="f50"><a:pos x="f83" y="f92"/></a:cxn>
<a:cxn ang="f50"><a:pos x="f83" y="f84"/></a:cxn></a:cxnLst>
<a:rect l="f79" t="f82" r="f80" b="f81"/><a:pathLst><a:path w="1567160" h="995146"><a:moveTo>
<a:pt x="f5" y="f8"/></a:moveTo><a:cubicBezTo><a:pt x="f5" y="f9"/><a:pt x="f10" y="f11"/>
<a:pt x="f12" y="f12"/></a:cubicBezTo><a:cubicBezTo><a:pt x="f11" y="f13"/><a:pt x="f9" y="f5"/>
<a:pt x="f8" y="f5"/></a:cubicBezTo><a:lnTo><a:pt x="f14" y="f5"/></a:lnTo><a:cubicBezTo>
<a:pt x="f15" y="f5"/><a:pt x="f16" y="f10"/><a:pt x="f17" y="f12"/></a:cubicBezTo>
<a:cubicBezTo><a:pt x="f18" y="f11"/><a:pt x="f6" y="f9"/><a:pt x="f6" y="f8"/></a:cubicBezTo>
<a:lnTo><a:pt x="f6" y="f19"/></a:lnTo><a:cubicBezTo><a:pt x="f6" y="f20"/>
<a:pt x="f21" y="f22"/><a:pt x="f17" y="f23"/></a:cubicBezTo><a:cubicBezTo>
<a:pt x="f16" y="f24"/><a:pt x="f15" y="f7"/><a:pt x="f14" y="f7"/></a:cubicBezTo><a:lnTo>
<a:pt x="f8" y="f7"/></a:lnTo><a:cubicBezTo><a:pt x="f9" y="f7"/><a:pt x="f11" y="f25"/>
<a:pt x="f12" y="f23"/></a:cubicBezTo><a:cubicBezTo><a:pt x="f13" y="f22"/>
<a:pt x="f5" y="f20"/><a:pt x="f5" y="f19"/></a:cubicBezTo><a:lnTo><a:pt x="f5" y="f8"/>
</a:lnTo><a:close/></a:path></a:pathLst></a:custGeom>)xml"};

} // namespace geometrytest
