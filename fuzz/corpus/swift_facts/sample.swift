#!/usr/bin/env swift
import SwiftUI

/* header /* nested */ */
@MainActor
struct Card<each T, let N: Int>: View where T: Sendable {
  @State private var count = 0 // counter
  var title: String { "n=\(count + f("\(x)"))" }
  let raw = #"a\#(b) "q""#
  let r = /a+b/
  var body: some View {
    #if os(iOS)
    Text("""
      many \(lines)
      """)
    #endif
  }
}
extension Card { func go(_ a: Int = 3, b: [Int]...) async throws -> Int? { a } }
