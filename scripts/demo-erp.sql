-- Demo ERP: a food and cleaning-goods distributor of Fortaleza, CE, with its sales force.
-- Loaded after tests/fixtures/erp-schema.sql (scripts/run). Dates are relative to the
-- server's current date, so the orders, promotions and receivables stay current.
-- Written in UTF-8; the server converts to the ERP's latin1 columns.
SET NAMES utf8mb4;

insert into cadempresa values (1, 'Distribuidora Aliança do Ceará Ltda', 'Aliança Distribuidora',
  '07.526.557/0001-00', 'Av. Bezerra de Menezes', '1500', 'São Gerardo', '60325-002',
  'Fortaleza', 'CE', '(85) 3281-0000');
insert into cadparametos (verestoque, PrecoTablet, CodCliConsumidor, OrdemDescricao, ImprCabecalho)
  values ('S', 'V', 1, 'N', 'S');
insert into paramgerais (BloquearForcaVendas, VerEstoqueForcaVendas, TipoImpForcaVenda)
  values ('N', 'S', 0);

-- IBGE codes of cities of Ceará and a few of Pernambuco and elsewhere.
insert into u_nfe_municipios (id, nome, uf, codpais, pais) values
  (2304400, 'Fortaleza', 'CE', 1058, 'BRASIL'), (2303709, 'Caucaia', 'CE', 1058, 'BRASIL'),
  (2307650, 'Maracanaú', 'CE', 1058, 'BRASIL'), (2312908, 'Sobral', 'CE', 1058, 'BRASIL'),
  (2307304, 'Juazeiro do Norte', 'CE', 1058, 'BRASIL'), (2303501, 'Crato', 'CE', 1058, 'BRASIL'),
  (2306405, 'Itapipoca', 'CE', 1058, 'BRASIL'), (2310209, 'Pacatuba', 'CE', 1058, 'BRASIL'),
  (2305506, 'Iguatu', 'CE', 1058, 'BRASIL'), (2311306, 'Quixadá', 'CE', 1058, 'BRASIL'),
  (2301000, 'Aquiraz', 'CE', 1058, 'BRASIL'), (2304202, 'Eusébio', 'CE', 1058, 'BRASIL'),
  (2313401, 'Tianguá', 'CE', 1058, 'BRASIL'), (2301109, 'Aracati', 'CE', 1058, 'BRASIL'),
  (2611606, 'Recife', 'PE', 1058, 'BRASIL'), (2609600, 'Olinda', 'PE', 1058, 'BRASIL'),
  (2607901, 'Jaboatão dos Guararapes', 'PE', 1058, 'BRASIL'),
  (2408102, 'Natal', 'RN', 1058, 'BRASIL'), (2211001, 'Teresina', 'PI', 1058, 'BRASIL');

insert into cadfunc (codfunc, nome, Apelido, ativo, recebecomissao, supervisor, tipovendedor,
  IMEI, email, NumPedAtual, NumPedInicial, NumPedFinal, CodTabelaPrecoTablet) values
  (1, 'Francisco das Chagas Lima', 'Chico', 'S', 'S', 'N', 'V', '356938035643809',
   'chico@alianca.com.br', 100045, 100000, 199999, 1),
  (2, 'Maria Luíza Gonçalves', 'Malu', 'S', 'S', 'N', 'V', '356938035643810',
   'malu@alianca.com.br', 200012, 200000, 299999, 1),
  (3, 'Antônio Carlos Ximenes', 'Toinho', 'S', 'S', 'N', 'V', '356938035643811',
   'toinho@alianca.com.br', 300003, 300000, 399999, 2),
  (4, 'Raimundo Nonato Frota', 'Nonato', 'S', 'N', 'S', 'S', '356938035643812',
   'nonato@alianca.com.br', 0, 0, 0, null),
  (5, 'Cícera Brandão', 'Cícera', 'N', 'S', 'N', 'V', '', 'cicera@alianca.com.br', 500000,
   500000, 599999, 3),
  (6, 'Expedição', null, 'S', 'N', 'N', null, null, 'expedicao@alianca.com.br', 0, 0, 0, null);

insert into cadsecao values (1, 'Mercearia', 'S'), (2, 'Bebidas', 'S'), (3, 'Limpeza', 'S'),
  (4, 'Higiene Pessoal', 'S'), (5, 'Uso Interno', 'N');
insert into cadmarcas values (1, 'Camil'), (2, 'Dona Benta'), (3, 'Ypê'), (4, 'Guaraná Jesus'),
  (5, 'Santa Amália'), (6, 'Pilão'), (7, 'Colgate'), (8, 'Fortaleza Alimentos');

insert into cadprod (codprod, descricao, und, codsecao, CodMarca, referencia, ean13,
  NomenclaturaMercosul, qtestoque, punit, vlmenorpreco, PrAtacado, MenorPrAtacado,
  MultiploAtacado, TipoFracionamento, pcusto, percomis, EnviaTablet, Excluido, foradelinha,
  dtcadastro) values
  (1, 'Arroz Camil Tipo 1 5kg', 'FD', 1, 1, 'AR5', '7896006716112', '10063021', 180, 27.90,
   26.50, 25.90, 24.90, 6, 'INTEIRO', 21.40, 2, 'S', 'N', 'N', '2023-02-10 09:30:00'),
  (2, 'Feijão Carioca Camil 1kg', 'PCT', 1, 1, 'FJ1', '7896006744115', '07133319', 240, 8.49,
   7.99, 0, 0, 10, 'INTEIRO', 6.10, 2, 'S', 'N', 'N', '2023-02-10 09:31:00'),
  (3, 'Açúcar Cristal Santa Amália 1kg', 'PCT', 1, 5, 'AC1', '7896052601234', '17019900', 500,
   4.79, 4.49, 4.59, 4.39, 10, 'INTEIRO', 3.60, 1.5, 'S', 'N', 'N', '2023-03-01 08:00:00'),
  (4, 'Café Pilão Tradicional 500g', 'PCT', 1, 6, 'CF500', '7896089011237', '09012100', 96,
   17.90, 16.90, 0, 0, 20, 'INTEIRO', 13.20, 2, 'S', 'N', 'N', '2023-03-01 08:05:00'),
  (5, 'Flocão de Milho Dona Benta 500g', 'PCT', 1, 2, 'FM500', '7896005800256', '11031300',
   320, 2.99, 2.79, 0, 0, 20, 'INTEIRO', 2.10, 2, 'S', 'N', 'N', '2023-04-15 10:00:00'),
  (6, 'Macarrão Espaguete Dona Benta 500g', 'PCT', 1, 2, 'ME500', '7896005800263', '19021900',
   150, 4.39, 3.99, 0, 0, 24, 'INTEIRO', 3.05, 2, 'S', 'N', 'N', '2023-04-15 10:05:00'),
  (7, 'Óleo de Soja Fortaleza 900ml', 'UN', 1, 8, 'OS900', '7896036090121', '15079011', 0,
   7.49, 6.99, 0, 0, 20, 'INTEIRO', 5.70, 1.5, 'S', 'N', 'N', '2023-05-20 14:00:00'),
  (8, 'Farinha de Mandioca Fortaleza 1kg', 'KG', 1, 8, 'FA1', '7896036090138', '11062000', 75.5,
   5.20, 4.90, 0, 0, null, 'FRACAO', 3.80, 2, 'S', 'N', 'N', '2023-05-20 14:10:00'),
  (9, 'Guaraná Jesus 2L', 'UN', 2, 4, 'GJ2', '7894900700015', '22021000', 360, 7.99, 7.49, 7.29,
   6.99, 6, 'INTEIRO', 5.40, 3, 'S', 'N', 'N', '2023-06-01 09:00:00'),
  (10, 'Guaraná Jesus Lata 350ml', 'UN', 2, 4, 'GJ350', '7894900700022', '22021000', 720, 3.49,
   3.19, 3.09, 2.99, 12, 'INTEIRO', 2.30, 3, 'S', 'N', 'N', '2023-06-01 09:05:00'),
  (11, 'Água Mineral 500ml', 'UN', 2, 8, 'AM500', '7896036090145', '22011000', 1200, 1.29,
   1.09, 0, 0, 12, 'INTEIRO', 0.70, 2, 'S', 'N', 'N', '2023-06-10 11:00:00'),
  (12, 'Detergente Ypê Neutro 500ml', 'UN', 3, 3, 'DT500', '7896098900208', '34022000', 400,
   2.19, 1.99, 1.99, 1.89, 24, 'INTEIRO', 1.40, 2, 'S', 'N', 'N', '2023-07-01 08:00:00'),
  (13, 'Sabão em Pó Ypê 1kg', 'CX', 3, 3, 'SP1', '7896098900215', '34022000', 80, 11.90, 10.90,
   0, 0, 10, 'INTEIRO', 8.50, 2, 'S', 'N', 'N', '2023-07-01 08:05:00'),
  (14, 'Água Sanitária Ypê 1L', 'UN', 3, 3, 'AS1', '7896098900222', '28289011', 210, 3.50, 3.20,
   0, 0, 12, 'INTEIRO', 2.10, 2, 'S', 'N', 'N', '2023-07-01 08:10:00'),
  (15, 'Creme Dental Colgate 90g', 'UN', 4, 7, 'CD90', '7891024134702', '33061000', 288, 4.99,
   4.59, 0, 0, 12, 'INTEIRO', 3.20, 2.5, 'S', 'N', 'N', '2023-08-01 08:00:00'),
  (16, 'Escova Dental Colgate Classic', 'UN', 4, 7, 'EDC', '7891024132906', '96032100', 144,
   6.49, 5.99, 0, 0, 12, 'INTEIRO', 4.10, 2.5, 'S', 'N', 'N', '2023-08-01 08:05:00'),
  (17, 'Sabonete Ypê Erva Doce 85g', 'UN', 4, 3, 'SB85', '7896098900239', '34011190', 0, 1.89,
   1.69, 0, 0, 12, 'INTEIRO', 1.10, 2, 'S', 'N', 'S', '2023-08-10 08:00:00'),
  (18, 'Castanha de Caju Torrada 100g', 'PCT', 1, 8, 'CC100', '7896036090152', '08013200', 60,
   9.90, 9.40, 0, 0, null, 'INTEIRO', 6.90, 3, 'S', 'S', 'N', '2023-09-01 08:00:00'),
  (19, 'Rapadura Batida 500g', 'PCT', 1, 8, 'RB500', '7896036090169', '17011400', 40, 6.50,
   6.20, 0, 0, null, 'INTEIRO', 4.20, 3, 'N', 'N', 'N', '2023-09-01 08:05:00'),
  (20, 'Copo Descartável 200ml c/100', 'PCT', 5, 8, 'CP200', null, '39241000', 35, 4.20, 4.20,
   0, 0, null, 'INTEIRO', 3.00, 0, 'S', 'N', null, '2023-10-01 08:00:00');

insert into cadformapagamento values (1, 'À Vista', 0, 3, null), (2, '7 Dias', 50, null, null),
  (3, '14 Dias', 100, null, 1), (4, '28 Dias', 150, null, 2.5), (5, '28/56', 300, null, 3),
  (6, '30/60/90', 500, null, 4.5);
insert into cadmoeda values (1, 'Dinheiro', 'DI', 'S'), (2, 'Boleto Bancário', 'BO', 'S'),
  (3, 'Pix', 'PX', 'S'), (4, 'Cartão de Crédito', 'CC', 'S'), (5, 'Cheque Pré-datado', 'CP', 'S'),
  (6, 'Depósito Bancário', 'DE', 'N');

insert into cadtabprecos values (1, 'Tabela Fortaleza', '1', 'S', 0, 5),
  (2, 'Tabela Interior', '1', 'S', 8, 3), (3, 'Tabela Atacarejo', '1', 'S', -4, 2),
  (4, 'Tabela 2022', '0', 'N', 0, 0);
insert into tabprecositens (codtab, codprod, preco, menorpreco) values
  (1, 1, 27.90, 26.50), (1, 2, 8.49, 7.99), (1, 3, 4.79, 4.49), (1, 4, 17.90, 16.90),
  (1, 5, 2.99, 2.79), (1, 6, 4.39, 3.99), (1, 7, 7.49, 6.99), (1, 8, 5.20, 4.90),
  (1, 9, 7.99, 7.49), (1, 10, 3.49, 3.19), (1, 11, 1.29, 1.09), (1, 12, 2.19, 1.99),
  (1, 13, 11.90, 10.90), (1, 14, 3.50, 3.20), (1, 15, 4.99, 4.59), (1, 16, 6.49, 5.99),
  (1, 17, 1.89, 1.69), (1, 20, 0, 0);

insert into cadpromocao (CodPromocao, Descricao, DtInicio, DtFim) values
  (1, 'Semana do Arroz e Feijão', adddate(current_date, -3), adddate(current_date, 4)),
  (2, 'Verão Guaraná Jesus', adddate(current_date, -10), adddate(current_date, 20)),
  (3, 'Limpeza de Carnaval', adddate(current_date, -60), adddate(current_date, -30));
insert into cadpromocaoitens values (1, 1, 25.90), (1, 2, 7.89), (2, 9, 6.99), (2, 10, 2.99),
  (3, 12, 1.79), (3, 13, 9.90);

insert into cadmotivos values (1, 'Cliente fechado'), (2, 'Sem dinheiro no momento'),
  (3, 'Estoque abastecido'), (4, 'Comprou do concorrente'), (5, 'Responsável ausente'),
  (6, 'Cliente inadimplente');

insert into cadcliente (codcli, cliente, fantasia, cnpj, cpf, ie, rg, codmoeda, CodFunc,
  codtabela, periodicidade, tel1, tel2, contato, endereco, numero, complemento, bairro, cep,
  cidade, uf, codmunicipio, PontoReferencia, obs, ativo, dtcadastro) values
  (1, 'Consumidor Final', 'Consumidor', null, '000.000.000-00', null, null, 1, null, null,
   null, null, null, null, null, null, null, null, null, 'Fortaleza', 'CE', 2304400, null,
   null, 'S', adddate(current_date, -900)),
  (2, 'Mercantil São Francisco Ltda', 'Mercantil São Francisco', '12.345.678/0001-95', null,
   '06.987654-3', null, 2, 1, 1, 'SEMANAL', '(85) 3281-1020', '(85) 98888-1020', 'Francisco',
   'Rua Padre Cícero', '1020', 'Loja A', 'Centro', '61600-000', 'Caucaia', 'CE', 2303709,
   'Em frente à praça', 'Entregar até 11h', 'S', adddate(current_date, -700)),
  (3, 'Maria do Socorro Araújo', 'Bodega da Socorro', null, '123.456.789-09', null,
   '2003010123456', 1, 1, 1, 'QUINZENAL', '(85) 99999-0001', null, 'Socorro',
   'Travessa Iracema', '15', null, 'Messejana', '60840-000', 'Fortaleza', 'CE', 2304400, null,
   'Portão azul\r\nCachorro bravo', 'S', adddate(current_date, -650)),
  (4, 'Bar e Restaurante Beira-Mar Ltda', 'Bar Beira-Mar', '34.567.890/0001-12', null,
   '06.123456-7', null, 3, 2, 1, 'SEMANAL', '(85) 3219-0000', null, 'Sr. Edson',
   'Av. Beira Mar', '3000', null, 'Meireles', '60165-121', 'Fortaleza', 'CE', 2304400, null,
   null, 'S', adddate(current_date, -600)),
  (5, 'Supermercado Bom Preço do Maracanaú Ltda', 'Bom Preço', '45.678.901/0001-23', null,
   '06.555444-1', null, 2, 2, 1, 'SEMANAL', '(85) 3371-2000', '(85) 3371-2001', 'Dona Lúcia',
   'Av. Central', '870', 'Galpão 2', 'Jereissati', '61900-000', 'Maracanaú', 'CE', 2307650,
   null, 'Recebimento de 7h às 16h', 'S', adddate(current_date, -580)),
  (6, 'José Wilson Gurgel', 'Mercadinho do Zé', null, '234.567.890-12', null, '98765432',
   1, 2, 1, 'SEMANAL', '(85) 98765-4321', null, 'Zé', 'Rua Major Facundo', '44', null,
   'Centro', '60025-100', 'Fortaleza', 'CE', 2304400, null, null, null,
   adddate(current_date, -400)),
  (7, 'Depósito Sobral Comércio de Alimentos Ltda', 'Depósito Sobral', '56.789.012/0001-34',
   null, '06.777888-9', null, 2, 3, 2, 'MENSAL', '(88) 3611-3000', null, 'Raimundo',
   'Av. Dom José', '1200', null, 'Centro', '62010-290', 'Sobral', 'CE', 2312908, null, null,
   'S', adddate(current_date, -500)),
  (8, 'Farmácia Popular do Crato Ltda', 'Farmácia Popular', '67.890.123/0001-45', null,
   '06.111222-3', null, 4, 3, 2, 'QUINZENAL', '(88) 3521-4000', null, 'Dra. Fátima',
   'Rua Santos Dumont', '310', null, 'Centro', '63100-000', 'Crato', 'CE', 2303501, null, null,
   'S', adddate(current_date, -450)),
  (9, 'Minibox Juazeiro Ltda', 'Minibox Padre Cícero', '78.901.234/0001-56', null,
   '06.333444-5', null, 2, 3, 2, 'SEMANAL', '(88) 3512-5000', null, 'Cícero',
   'Rua São Pedro', '555', null, 'Centro', '63010-010', 'Juazeiro do Norte', 'CE', 2307304,
   null, null, 'S', adddate(current_date, -420)),
  (10, 'Armazém Iguatu Ltda', 'Armazém Iguatu', '89.012.345/0001-67', null, '06.999000-1',
   null, 2, 3, 2, 'MENSAL', '(88) 3581-6000', null, 'Gonçalo', 'Rua Floriano Peixoto', '90',
   null, 'Centro', '63500-000', 'Iguatu', 'CE', 2305506, null, null, 'N',
   adddate(current_date, -380)),
  (11, 'Padaria Pão Quente do Eusébio', 'Pão Quente', '90.123.456/0001-78', null, null,
   null, 1, 1, 1, 'SEMANAL', '(85) 3260-7000', null, 'Iracema', 'Rua Sete de Setembro', '12',
   null, 'Centro', '61760-000', 'Eusébio', 'CE', 2304202, null, null, 'S',
   adddate(current_date, -300)),
  (12, 'Conveniência Aquiraz Praia', 'Conveniência Praia', '01.234.567/0001-89', null,
   '06.121212-1', null, 3, 1, 1, 'SEMANAL', '(85) 3361-8000', null, 'Luís',
   'Av. Beira Mar do Iguape', '5', null, 'Iguape', '61700-000', 'Aquiraz', 'CE', 2301000, null,
   null, 'S', adddate(current_date, -200)),
  (13, 'Mercearia Quixadá', 'Mercearia da Pedra', '11.222.333/0001-44', null, '06.343434-3',
   null, 2, 5, 3, 'QUINZENAL', '(88) 3412-9000', null, 'Ana', 'Rua Basílio Pinto', '77', null,
   'Centro', '63900-000', 'Quixadá', 'CE', 2311306, null, null, 'S', adddate(current_date, -150)),
  (14, 'Francisca Holanda', 'Bodega da Chica', null, '345.678.901-23', null, '2005020234567',
   1, 2, 1, 'SEMANAL', '(85) 98111-2222', null, 'Chica', 'Rua Quinze de Novembro', '8', null,
   'Pacatuba', '61800-000', 'Pacatuba', 'CE', 2310209, null, null, 'S',
   adddate(current_date, -100)),
  (15, 'Cliente Sem Cadastro de Cidade', null, '22.333.444/0001-55', null, null, null, 1, 1, 1,
   null, null, null, null, null, null, null, null, null, null, 'CE', 0, null, null, 'S',
   adddate(current_date, -10));

insert into cadrotavenda values (1, 1, 'Caucaia e Litoral Leste', 'S'),
  (2, 2, 'Fortaleza e Região Metropolitana', 'S'), (3, 3, 'Cariri e Sertão Central', 'S'),
  (4, 5, 'Sertão Central (antiga)', 'N');
insert into clienterota (CodRota, CodCli, PosicaoCliente, CodVendedor, Ativo) values
  (1, 2, 1, 1, 'S'), (1, 3, 2, 1, 'S'), (1, 11, 3, 1, 'S'), (1, 12, 4, 1, 'S'),
  (2, 4, 1, 2, 'S'), (2, 5, 2, 2, 'S'), (2, 6, 3, 2, 'S'), (2, 14, 4, 2, 'S'),
  (3, 7, 1, 3, 'S'), (3, 8, 2, 3, 'S'), (3, 9, 3, 3, 'S'), (3, 10, 4, 3, 'N'),
  (4, 13, 1, 5, 'N');

insert into contasreceber values
  (9001, 1, 2, adddate(current_date, -45), adddate(current_date, -15), 2, 1250.00,
   adddate(current_date, -16)),
  (9001, 2, 2, adddate(current_date, -45), adddate(current_date, 15), 2, 1250.00, null),
  (9002, 1, 3, adddate(current_date, -20), adddate(current_date, 10), 1, 189.90, null),
  (9003, 1, 4, adddate(current_date, -35), adddate(current_date, -5), 2, 642.35, null),
  (9004, 1, 5, adddate(current_date, -30), adddate(current_date, -2), 2, 3120.80,
   adddate(current_date, -2)),
  (9004, 2, 5, adddate(current_date, -30), adddate(current_date, 26), 2, 3120.80, null),
  (9005, 1, 7, adddate(current_date, -12), adddate(current_date, 16), 2, 2210.00, null),
  (9006, 1, 8, adddate(current_date, -8), adddate(current_date, 20), 3, 455.10, null),
  (9007, 1, 9, adddate(current_date, -60), adddate(current_date, -30), 2, 980.00, null),
  (9008, 1, 14, adddate(current_date, -3), adddate(current_date, 25), 5, 120.00, null),
  (9009, 1, 4, adddate(current_date, -3), adddate(current_date, 25), 4, 300.00, null),
  (9010, 1, 1, adddate(current_date, -1), adddate(current_date, -1), 1, 35.00,
   adddate(current_date, -1));

-- Orders of the last days: from the tablets (IdItemOrdivo) and typed in the ERP.
insert into pedido (numped, NumPedExt, IdItemOrdivo, dtpedido, HrPedido, dtprevisao, dtfatura,
  codcli, cliente, codfunc, codusur, usuariodig, CodTab, codListaPreco, CodMoeda, CodForma,
  tipopedido, bloqueado, faturado, Estatistica, QtItens, vltotal, vldesconto, vlliquido,
  obs1, obs2) values
  (1001, 100041, '10004120240001', adddate(current_date, -6), '09:12:30',
   adddate(current_date, -5), adddate(current_date, -5), 2, null, 1, 1, 'TABLET', 1, 1, 2, 4,
   'E', 'N', 'S', 'S', 3, 250.80, 0, 250.80, null, 'Entregar até 11h'),
  (1002, 100042, '10004220240002', adddate(current_date, -4), '14:47:05',
   adddate(current_date, -3), null, 3, null, 1, 1, 'TABLET', 1, null, 1, 1, 'E', 'N', 'N', 'S',
   2, 67.88, 0, 67.88, null, null),
  (1003, 200011, '20001120240003', adddate(current_date, -3), '10:05:00',
   adddate(current_date, -2), adddate(current_date, -2), 5, null, 2, 1, 'TABLET', 1, 1, 2, 5,
   'E', 'N', 'S', 'S', 4, 612.40, 12.25, 600.15, null, 'Descarregar no galpão 2'),
  (1004, 200012, '20001220240004', adddate(current_date, -2), '16:20:10', null, null, 4, null,
   2, 1, 'TABLET', 1, null, 3, 3, 'B', 'N', 'N', 'S', 1, 47.94, 0, 47.94, null,
   'Bonificação da campanha Guaraná Jesus'),
  (1005, 300002, '30000220240005', adddate(current_date, -1), '08:30:00', current_date, null,
   7, null, 3, 1, 'TABLET', 2, 2, 2, 6, 'E', 'S', 'N', 'S', 3, 1195.20, 0, 1195.20, null, null),
  (1006, null, null, current_date, '11:15:00', current_date, null, 8, null, 3, 2, 'ADMIN', 2,
   2, 2, 4, 'O', 'N', 'N', 'S', 2, 104.70, 0, 104.70, null, 'Orçamento pedido por telefone'),
  (1007, null, '0', adddate(current_date, -5), '17:00:00', null, null, 1, 'Balcão', 6, 2,
   'ADMIN', 1, 1, 1, 1, 'E', 'N', 'S', 'N', 1, 27.90, 0, 27.90, null, 'Venda de balcão'),
  (1008, 100030, '10003020240006', adddate(current_date, -25), '09:00:00', null,
   adddate(current_date, -24), 11, null, 1, 1, 'TABLET', 1, 1, 2, 4, 'E', 'N', 'S', 'S', 1,
   83.70, 0, 83.70, null, null);
insert into pedidoitens (numped, IdItemOrdivo, codprod, codcli, codfunc, dtpedido, qt, punit,
  ptabela, pcusto, vldesc, vlliq, promocao) values
  (1001, '1', 1, 2, 1, adddate(current_date, -6), 6, 27.90, 27.90, 21.40, 0, 167.40, 'N'),
  (1001, '2', 2, 2, 1, adddate(current_date, -6), 6, 8.49, 8.49, 6.10, 0, 50.94, 'N'),
  (1001, '3', 3, 2, 1, adddate(current_date, -6), 7, 4.78, 4.79, 3.60, 0.07, 33.46, 'N'),
  (1002, '1', 4, 3, 1, adddate(current_date, -4), 2, 17.90, 17.90, 13.20, 0, 35.80, 'N'),
  (1002, '2', 8, 3, 1, adddate(current_date, -4), 6.17, 5.20, 5.20, 3.80, 0, 32.08, 'N'),
  (1003, '1', 9, 5, 2, adddate(current_date, -3), 24, 6.99, 7.99, 5.40, 24.00, 167.76, 'S'),
  (1003, '2', 10, 5, 2, adddate(current_date, -3), 48, 2.99, 3.49, 2.30, 24.00, 143.52, 'S'),
  (1003, '3', 12, 5, 2, adddate(current_date, -3), 72, 2.19, 2.19, 1.40, 0, 157.68, 'N'),
  (1003, '4', 14, 5, 2, adddate(current_date, -3), 36, 3.55, 3.50, 2.10, 0, 127.80, 'N'),
  (1004, '1', 9, 4, 2, adddate(current_date, -2), 6, 7.99, 7.99, 5.40, 0, 47.94, 'N'),
  (1005, '1', 1, 7, 3, adddate(current_date, -1), 24, 30.13, 30.13, 21.40, 0, 723.12, 'N'),
  (1005, '2', 13, 7, 3, adddate(current_date, -1), 20, 12.85, 12.85, 8.50, 0, 257.00, 'N'),
  (1005, '3', 15, 7, 3, adddate(current_date, -1), 40, 5.39, 5.39, 3.20, 0, 215.60, 'N'),
  (1006, '1', 15, 8, 3, current_date, 12, 5.39, 5.39, 3.20, 0, 64.68, 'N'),
  (1006, '2', 16, 8, 3, current_date, 6, 6.67, 7.01, 4.10, 2.04, 40.02, 'N'),
  (1007, null, 1, 1, 6, adddate(current_date, -5), 1, 27.90, 27.90, 21.40, 0, 27.90, 'N'),
  (1008, '1', 4, 11, 1, adddate(current_date, -25), 4.676, 17.90, 17.90, 13.20, 0, 83.70, 'N');

-- The audit copies the import keeps of the orders that came from the tablets.
create table if not exists pedidotab like pedido;
create table if not exists pedidoitenstab like pedidoitens;
insert into pedidotab select * from pedido where IdItemOrdivo > '0';
insert into pedidoitenstab select * from pedidoitens where numped in (select numped from pedidotab);

insert into pedidoexcluido values (100039, 1), (200010, 2), (300001, 3);
