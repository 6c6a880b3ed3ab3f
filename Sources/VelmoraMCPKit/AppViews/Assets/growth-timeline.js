// The growth timeline view (growth_timeline): bytes added (or changed) per
// day, week or month as a bar chart, with the disk-watch events marked on
// the days they opened and listed under the chart.
"use strict";
(function () {
  const WORDS = __WORDS__;
  const word = (text) => (typeof WORDS[text] === "string" ? WORDS[text] : text);
  const list = (v) => (Array.isArray(v) ? v : []);
  const W = 640;
  const TOP = 16;
  const BASE = 128;
  const PLOT = BASE - TOP;
  const BRAND = "#AC4BFF";

  function slotsOf(d, granularity) {
    const buckets = list(d.buckets).filter((b) => b && typeof b === "object");
    const start = d.interval && typeof d.interval === "object" ? String(d.interval.start || "") : "";
    const days = Number(d.days);
    const m = /^(\d{4})-(\d{2})-(\d{2})/.exec(start);
    if (granularity === "day" && m && days >= 1 && days <= 120) {
      const slots = [];
      for (let i = 0; i < days; i += 1) {
        const key = new Date(Date.UTC(Number(m[1]), Number(m[2]) - 1, Number(m[3]) + i)).toISOString().slice(0, 10);
        const bucket = buckets.find((b) => String(b.start || "").startsWith(key));
        slots.push({ key, bytes: bucket ? bucket.bytes : 0, files: bucket ? Number(bucket.file_count) || 0 : 0 });
      }
      return slots;
    }
    return buckets.map((b) => ({ key: String(b.start || "").slice(0, 10), bytes: b.bytes, files: Number(b.file_count) || 0 }));
  }

  function render(d, QV) {
    const { h, s } = QV;
    const granularity = typeof d.granularity === "string" && d.granularity ? d.granularity : "day";
    const verb = d.field === "modified" ? "changed" : "added";
    const slots = slotsOf(d, granularity).map((slot) => ({ ...slot, bytes: QV.bytesOf(slot.bytes), events: 0 }));
    const events = list(d.events).filter((e) => e && typeof e === "object");
    for (const e of events) {
      const key = String(e.opened_at || "").slice(0, 10);
      const slot = slots.find((sl) => sl.key === key);
      if (slot) slot.events += 1;
    }

    const n = slots.length;
    const slotW = W / Math.max(n, 1);
    const barW = Math.min(22, Math.max(2, slotW * 0.68));
    let tallest = -1;
    slots.forEach((sl, i) => {
      if (tallest < 0 || sl.bytes > slots[tallest].bytes) tallest = i;
    });
    const max = tallest >= 0 ? slots[tallest].bytes : 0;
    const centre = (i) => slotW * i + slotW / 2;
    const describe = (sl) => {
      let text = QV.day(sl.key, granularity) + ": " + QV.size(sl.bytes) + " " + verb;
      if (sl.files > 0) text += ", " + QV.count(sl.files, "file");
      if (sl.events > 0) text += ", " + QV.count(sl.events, "disk watch event");
      return text;
    };

    const readout = h("div", { class: "readout" });
    const showReadout = (i) => {
      readout.textContent = i >= 0 && i < n ? describe(slots[i]) : "";
    };

    const eventLines = [];
    const markers = [];
    slots.forEach((sl, i) => {
      if (sl.events === 0) return;
      const x = centre(i);
      eventLines.push(
        s("line", { x1: x, x2: x, y1: 9, y2: BASE, stroke: BRAND, "stroke-width": 1, "stroke-dasharray": "2 3", opacity: 0.7 }),
      );
      markers.push(s("path", { d: `M${x} 2L${x + 5} 7L${x} 12L${x - 5} 7Z`, fill: BRAND }));
    });

    const groups = slots.map((sl, i) => {
      const x = centre(i) - barW / 2;
      let bar;
      if (sl.bytes > 0) {
        const height = Math.max(2, max > 0 ? (sl.bytes / max) * PLOT : 2);
        bar = s("rect", {
          x,
          y: BASE - height,
          width: barW,
          height,
          rx: Math.min(3, barW / 2),
          fill: i === tallest ? BRAND : "url(#qv-growth-grad)",
        });
      } else {
        bar = s("rect", { x, y: BASE - 1.5, width: barW, height: 1.5, fill: "currentColor", opacity: 0.12 });
      }
      const group = s(
        "g",
        { tabindex: sl.bytes > 0 ? 0 : undefined },
        s("title", null, describe(sl)),
        s("rect", { x: slotW * i, y: 0, width: slotW, height: 150, fill: "transparent" }),
        bar,
      );
      group.addEventListener("mouseenter", () => showReadout(i));
      group.addEventListener("focus", () => showReadout(i));
      group.addEventListener("blur", () => showReadout(tallest));
      return group;
    });

    const labelIndexes = n > 2 ? [0, Math.floor((n - 1) / 2), n - 1] : slots.map((_, i) => i);
    const labelGranularity = granularity === "week" ? "day" : granularity;
    const labels = labelIndexes.map((i, j) => {
      const first = j === 0;
      const last = j === labelIndexes.length - 1 && labelIndexes.length > 1;
      let x = centre(i);
      let anchor = "middle";
      if (first) {
        x = Math.max(0, x - barW / 2);
        anchor = "start";
      } else if (last) {
        x = Math.min(W, x + barW / 2);
        anchor = "end";
      }
      return s(
        "text",
        { x, y: 144, "font-size": 11, fill: "currentColor", opacity: 0.55, "text-anchor": anchor },
        QV.day(slots[i].key, labelGranularity),
      );
    });

    const svg = s(
      "svg",
      { viewBox: "0 0 640 150", role: "img", "aria-label": "Bytes " + verb + " per " + granularity },
      s(
        "defs",
        null,
        s(
          "linearGradient",
          { id: "qv-growth-grad", x1: 0, y1: 1, x2: 0, y2: 0 },
          s("stop", { offset: 0, "stop-color": "#2F5BFF" }),
          s("stop", { offset: 1, "stop-color": "#3FA9FF" }),
        ),
      ),
      s("line", { x1: 0, x2: W, y1: 128.5, y2: 128.5, stroke: "currentColor", opacity: 0.18 }),
      eventLines,
      groups,
      markers,
      labels,
    );
    svg.addEventListener("mouseleave", () => showReadout(tallest));
    showReadout(tallest);

    let eventSection = null;
    if (events.length) {
      const latest = events.slice(-2).reverse();
      eventSection = h(
        "section",
        null,
        h("h2", { text: "Disk watch events" }),
        h(
          "div",
          { class: "bars" },
          latest.map((e) => {
            const key = String(e.opened_at || "").slice(0, 10);
            let amount = "";
            if (e.delta !== undefined && e.delta !== null) amount = "+" + QV.size(QV.bytesOf(e.delta));
            else if (e.free !== undefined && e.free !== null) amount = QV.size(QV.bytesOf(e.free)) + " free";
            return h(
              "div",
              { class: "brow event" },
              QV.pill("muted", e.kind === "lowFree" ? "Low free space" : "Growth event"),
              h("span", { class: "name", text: QV.day(key, "day") + (e.headline ? ": " + e.headline : "") }),
              h("span", { class: "size", text: amount }),
            );
          }),
        ),
      );
    }

    return h(
      "div",
      null,
      QV.top("Growth timeline", d.scan_age),
      QV.hero(QV.bytesOf(d.total), verb + " in the last " + QV.count(Number(d.days) || 0, "day")),
      typeof d.root_path === "string" && d.root_path ? QV.pathEl(d.root_path) : null,
      h("section", { class: "chart", style: { color: "var(--fg)" } }, svg, readout),
      eventSection,
      QV.footer(word("By Finder's date ") + (d.field === "modified" ? "modified" : "added") + ", from the scan index."),
    );
  }

  window.VelmoraView = { render };
})();
