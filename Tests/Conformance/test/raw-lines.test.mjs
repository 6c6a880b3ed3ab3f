// Raw JSON-RPC lines piped into velmora-mcp: exact replies, one per line.
import { test } from "node:test";
import assert from "node:assert/strict";
import { exchange, privateHome } from "../lib/support.mjs";

const serverIdentity = {
  "io.modelcontextprotocol/serverInfo": { name: "velmora", title: "Velmora", version: "0.3.0" },
};

test("answers each raw line exactly and exits cleanly at end of input", async (t) => {
  const home = privateHome(t);
  const cases = [
    {
      line: '{"jsonrpc":"2.0","id":1,"method":"ping"}',
      reply: '{"id":1,"jsonrpc":"2.0","result":{"_meta":{"io.modelcontextprotocol/serverInfo":{"name":"velmora","title":"Velmora","version":"0.3.0"}}}}',
    },
    {
      line: '{"jsonrpc":"2.0","id":2,"method":"ping","params":{"_meta":{"io.modelcontextprotocol/protocolVersion":"2026-07-28"}}}',
      reply: '{"id":2,"jsonrpc":"2.0","result":{"_meta":{"io.modelcontextprotocol/serverInfo":{"name":"velmora","title":"Velmora","version":"0.3.0"}},"resultType":"complete"}}',
    },
    {
      line: "[]",
      reply: '{"error":{"code":-32600,"message":"Invalid Request: expected a single JSON-RPC object (batches are not supported)"},"id":null,"jsonrpc":"2.0"}',
    },
    {
      line: '{"jsonrpc":"2.0","id":5,"method":"nope"}',
      reply: '{"error":{"code":-32601,"message":"Method not found: nope"},"id":5,"jsonrpc":"2.0"}',
    },
    { line: '{"jsonrpc":"2.0","method":"nope"}', reply: null },
    { line: "", reply: null },
    { line: " \t ", reply: null },
    {
      line: '{"jsonrpc":"2.0","id":"v","method":"tools/list","params":{"_meta":{"io.modelcontextprotocol/protocolVersion":"1999-01-01"}}}',
      reply: '{"error":{"code":-32022,"data":{"requested":"1999-01-01","supported":["2026-07-28","2025-11-25"]},"message":"Unsupported protocol version"},"id":"v","jsonrpc":"2.0"}',
    },
    {
      line: '{"jsonrpc":"2.0","id":6,"method":"resources/read","params":{"uri":"ui://velmora/Storage-Overview"}}',
      reply: '{"error":{"code":-32002,"data":{"uri":"ui://velmora/Storage-Overview"},"message":"Resource not found"},"id":6,"jsonrpc":"2.0"}',
    },
    {
      line: '{"jsonrpc":"2.0","id":7,"method":"resources/read","params":{"uri":"velmora://scan/zzz/summary"}}',
      reply: '{"error":{"code":-32002,"data":{"uri":"velmora://scan/zzz/summary"},"message":"Resource not found: no scan zzz"},"id":7,"jsonrpc":"2.0"}',
    },
  ];
  // One line at a time, so that each reply can be matched to its line.
  for (const c of cases) {
    const { code, lines } = await exchange(home, c.line + "\n");
    assert.equal(code, 0, `exit status after ${JSON.stringify(c.line)}`);
    assert.deepEqual(lines, c.reply === null ? [] : [c.reply], `reply to ${JSON.stringify(c.line)}`);
  }
});

test("a line that is not JSON gets a parse error with id null", async (t) => {
  const home = privateHome(t);
  const { code, lines } = await exchange(home, "{\n");
  assert.equal(code, 0);
  assert.equal(lines.length, 1);
  const reply = JSON.parse(lines[0]);
  assert.equal(reply.id, null);
  assert.equal(reply.error.code, -32700);
  assert.match(reply.error.message, /^Parse error: /);
});

test("several lines sent together each get their own reply", async (t) => {
  const home = privateHome(t);
  const input = [
    '{"jsonrpc":"2.0","id":1,"method":"ping"}',
    "not json",
    "[]",
    '{"jsonrpc":"2.0","id":2,"method":"nope"}',
    '{"jsonrpc":"2.0","method":"nope"}',
    "",
    '{"jsonrpc":"2.0","id":3,"method":"initialize","params":{"protocolVersion":"1999-01-01"}}',
  ].join("\n");
  const { code, lines } = await exchange(home, input + "\n");
  assert.equal(code, 0);
  assert.equal(lines.length, 5);
  const replies = lines.map((l) => JSON.parse(l));
  const byId = new Map(replies.filter((r) => r.id !== null).map((r) => [r.id, r]));
  assert.deepEqual(byId.get(1).result, { _meta: serverIdentity });
  assert.equal(byId.get(2).error.code, -32601);
  assert.equal(byId.get(3).result.protocolVersion, "2025-11-25");
  assert.equal(byId.get(3).result.resultType, "complete");
  const nullIds = replies.filter((r) => r.id === null).map((r) => r.error.code).sort((a, b) => a - b);
  assert.deepEqual(nullIds, [-32700, -32600]);
});
