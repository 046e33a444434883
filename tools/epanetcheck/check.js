// Solves a pipe network given as JSON with an independent hydraulic solver (EPANET through the
// epanet-js package, Darcy-Weisbach head loss) and prints every pipe's flow (l/s, from -> to) as
// JSON. Usage: node check.js <network.json>
//
// The network: {"viscosity": m²/s, "reservoir": {"id", "head": m},
//   "junctions": [{"id", "demand": l/s}], "pipes": [{"id", "from", "to", "length": m,
//   "diameter": m, "roughness": mm}], "pumps" (optional): [{"id", "from", "to",
//   "curve": [[l/s, m], ...]}]}; a curve of more than three points is joined by straight lines.
"use strict";

const fs = require("fs");

let epanet;
try {
  epanet = require("epanet-js");
} catch (e) {
  console.error("epanetcheck: the package epanet-js is missing; run 'npm ci' in tools/epanetcheck " +
                "(scripts/setup.sh does it)");
  process.exit(3);
}
const { Project, Workspace, LinkProperty } = epanet;

// The .inp text: SI units in l/s, Darcy-Weisbach, the water's viscosity relative to 1 mm²/s.
function inpOf(net) {
  const lines = ["[TITLE]", "ring cross-check", "", "[JUNCTIONS]", ";ID elevation demand"];
  for (const j of net.junctions) lines.push(`${j.id} 0 ${j.demand}`);
  lines.push("", "[RESERVOIRS]", `${net.reservoir.id} ${net.reservoir.head}`, "", "[PIPES]",
             ";ID from to length(m) diameter(mm) roughness(mm)");
  for (const p of net.pipes)
    lines.push(`${p.id} ${p.from} ${p.to} ${p.length} ${p.diameter * 1000} ${p.roughness} 0 Open`);
  const pumps = net.pumps || [];
  if (pumps.length > 0) {
    lines.push("", "[PUMPS]", ";ID from to curve");
    for (const p of pumps) lines.push(`${p.id} ${p.from} ${p.to} HEAD C_${p.id}`);
    lines.push("", "[CURVES]", ";ID flow(l/s) head(m)");
    for (const p of pumps) for (const [q, h] of p.curve) lines.push(`C_${p.id} ${q} ${h}`);
  }
  lines.push("", "[OPTIONS]", "UNITS LPS", "HEADLOSS D-W", `VISCOSITY ${net.viscosity / 1e-6}`,
             "SPECIFIC GRAVITY 1.0", "ACCURACY 0.000001", "TRIALS 400", "", "[END]", "");
  return lines.join("\n");
}

async function main() {
  if (process.argv.length < 3) {
    console.error("usage: node check.js <network.json>");
    process.exit(2);
  }
  const net = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
  const ws = new Workspace();
  if (typeof ws.loadModule === "function") await ws.loadModule();
  ws.writeFile("net.inp", inpOf(net));
  const model = new Project(ws);
  model.open("net.inp", "net.rpt", "net.bin");
  model.solveH();
  const flows = {};
  for (const p of net.pipes.concat(net.pumps || []))
    flows[p.id] = model.getLinkValue(model.getLinkIndex(p.id), LinkProperty.Flow);
  model.close();
  process.stdout.write(JSON.stringify({ flows }) + "\n");
}

main().catch((e) => {
  console.error("epanetcheck: " + (e && e.message ? e.message : e));
  process.exit(1);
});
